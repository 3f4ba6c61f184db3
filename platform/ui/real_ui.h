#pragma once

#include <optional>
#include <string>

#include "platform/ui/modal_handler.h"

namespace platform::ui {

// The real user interface behind the default modal handler.
void RunDialogForReal(Dialog& dialog);
void RunSheetForReal(PropertySheet& sheet);
int RunMessageBoxForReal(const MessageBoxRequest& request);
int RunMenuForReal(MenuTracking& tracking);
std::optional<std::string> RunFileOpenForReal(const FileOpenRequest& request);

}  // namespace platform::ui
