// CSettingsRecord: what this process knows of its settings files, kept once for every reader and
// writer: the values each file lost, the files refused whole, and a number that moves whenever a
// settings file may have changed. It knows nothing of windows: what it has to tell goes to the
// teller the program installs (each program shows it as a warning box of its own).
//
// "This value was lost" is held here alone. A reader notes what it lost (NoteValuesRead); a pane
// or dialog that takes a value from the user says so (NoteValueTyped), whatever the value, the
// default included; every writer asks (IsLost) and writes a lost value as not set. Nothing else
// decides whether a value is the user's: a value that only equals what a writer would write
// says nothing about who gave it.
#pragma once

#include "foundation/KeyedSettings.h"
#include "platform/core/String.h"

#include <cstdint>
#include <functional>
#include <vector>

class CWinApp;

class CSettingsRecord
{
public:
    // The values a read of the file at `path` took and those it lost, by key and the time the
    // key stands in the file. A lost one is lost until the user types a value for it; one the
    // file holds again is forgotten as lost.
    static void NoteValuesRead(const char* path, const std::vector<CKeyedSettings::ValueRead>& reads);
    // Whether the value of `key` at its `occurrence`-th line (from 0) of the file at `path` is
    // lost: lost by the last read, or the file was refused whole and gave no value at all; and
    // not typed since.
    static bool IsLost(const char* path, const char* key, int occurrence = 0);
    // The user typed a value for that key and place: it is set from here on, and a read of the
    // file before the next write of it (a check before a save) does not take it for lost again.
    static void NoteValueTyped(const char* path, const char* key, int occurrence = 0);
    // The file at `path` was written anew: what was typed for it is in it.
    static void NoteWritten(const char* path);
    // Forgets every value noted lost (tests start each case afresh).
    static void ForgetLostValues();

    // A file refused whole as it stands (`why` names the file and the line), recorded only: the
    // caller tells it. It is kept from being written until it changes on disk (mended or
    // removed).
    static void NoteRefused(const char* path, const CString& why);
    static bool IsRefused(const char* path, CString* why = nullptr);

    // The number that moves whenever a settings file may have changed.
    static uint64_t GetGeneration();
    static void NoteChanged();

    // Tells `text` once for that file and `what` (the same loss found by a later read of the
    // same file is not told again), while telling is on (SetTelling) or the program that asked
    // (TellWhileRunning) is the running one; through the teller, when one is installed.
    using Teller = std::function<void(const CString& text)>;
    static void SetTeller(Teller teller);
    static void TellOnce(const char* path, const CString& what, const CString& text);
    static void SetTelling(bool tell);
    static void TellWhileRunning(const CWinApp* program);
};
