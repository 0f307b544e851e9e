// The Windows headers the window needs, in the order they need: windows.h before the rest.
#pragma once

// clang-format off
#include "platform/native/win32/win32.h"
#include <commctrl.h>
#include <shellapi.h>
// clang-format on
