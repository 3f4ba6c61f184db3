/*
 * Declares the conversion to QCursor apart from cursor.h, which names no Qt type.
 */
#pragma once

#include <QCursor>

#include "platform/ui/cursor.h"

namespace platform::ui {

QCursor ToQCursor(const Cursor& cursor);

}  // namespace platform::ui
