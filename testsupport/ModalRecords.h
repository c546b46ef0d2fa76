// What the modal hook recorded, as a test reads it.
#pragma once

#include "platform/core/String.h"

#include <vector>

// The texts of the message boxes shown so far in this test, in the order shown.
std::vector<CString> MessageBoxTexts();
