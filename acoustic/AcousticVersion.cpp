/*
 * Holds the program's version block and rule, and reads the version string from them for the About
 * box.
 */
#include "acoustic/AcousticVersion.h"

const PROGRAM_VERSION_BLOCK kAcousticVersionBlock = {
    "Acoustic", "Acoustic.exe", "Velmaro Technology Limited", "Acoustic", {1, 0, 0, 1}, {1, 0, 0, 1}, false};

const PROGRAM_VERSION_RULE kAcousticVersionRule = {false, false, nullptr};

CString GetAcousticVersion()
{
    return GetProgramVersion(&kAcousticVersionBlock, kAcousticVersionRule);
}
