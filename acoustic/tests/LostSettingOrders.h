// The orders in which a user meets a setting its settings file lost, for table tests that make
// each order through the program's own panes, dialogs or keys, every change saved as it is made,
// and then read the file as the next start reads it.
#pragma once

#include "testsupport/FileLines.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

struct LOST_SETTING_ORDER
{
    const char* name;
    bool unrelatedFirst; // another setting of the same file changed first
    int typed;           // then 0 nothing, 1 a value of the user's, 2 exactly the default it held
};

inline const LOST_SETTING_ORDER kLostSettingOrders[] = {
    {"an unrelated change", true, 0},
    {"a value set", false, 1},
    {"an unrelated change, then a value set", true, 1},
    {"the default set", false, 2},
    {"an unrelated change, then the default set", true, 2},
};

// The settings file's lines without the line of `key`: the setting lost.
inline QByteArray WithoutSetting(const QByteArray& file, const char* key)
{
    return FileLines::Edited(file, [key](QList<QByteArray>& lines) {
        lines.removeIf([key](const QByteArray& line) { return line.startsWith(QByteArray(key) + " ="); });
    });
}

// What the file holds once the order was made: the lost key alone while nothing was set for it,
// else the line of what was set; the unrelated change's line only where that change was made.
inline void ExpectSavedAfter(const LOST_SETTING_ORDER& order, const QByteArray& file, const char* key,
                             const char* valueLine, const char* defaultLine, const char* unrelatedLine)
{
    const QList<QByteArray> saved = FileLines::Split(file);
    const QByteArray expected = order.typed == 0   ? QByteArray(key) + " ="
                                : order.typed == 1 ? QByteArray(valueLine)
                                                   : QByteArray(defaultLine);
    EXPECT_TRUE(saved.contains(expected)) << expected.toStdString() << " in\n" << file.toStdString();
    EXPECT_EQ(saved.contains(unrelatedLine), order.unrelatedFirst) << file.toStdString();
}
