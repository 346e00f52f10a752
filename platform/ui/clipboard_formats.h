#pragma once
// Named clipboard formats: each name gets one id for the process's life, as
// the system's registration gives it (0xC000 upward).
#include <string>

#include "platform/core/types.h"

UINT TvxRegisterClipboardFormat(const std::string& name);
// The name of a registered id, or empty.
std::string TvxClipboardFormatName(UINT id);
