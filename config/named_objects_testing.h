#pragma once

// For tests only: forgets the remembered answer of IsTerminalServer, so that the next call reads
// the platform setting again.
void ResetTerminalServerForTesting();
