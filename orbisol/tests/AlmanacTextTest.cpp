// The year's almanac as other editors save it, and damaged (the table of
// testsupport/DamagedText.h): each reads as the generator's own, its title's name beyond ASCII
// included; one with a Ctrl-Z or a NUL inside it is refused whole, naming the file and the line,
// where before a Ctrl-Z after March left nine months to compute from zeros or to be told as
// missing with no word of why.
#include "orbisol/AlmanacFile.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "testsupport/DamagedText.h"

#include <gtest/gtest.h>

using namespace almanactest;

TEST(AlmanacTextBadInput, EachEditorsTextLoadsAndACtrlZOrNulIsRefusedWithItsLine)
{
    QStringList lines = QString::fromLatin1(Fixture("sarsun24.dat")).split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line.remove('\r');
    lines[0] = QString::fromUtf8("Sun for 2024 \xC3\x85sg\xC3\xA5rd");
    const CString path = GetAlmanacFilePath(2024);
    for (const DamagedText::Case& c : DamagedText::Cases(lines))
    {
        SCOPED_TRACE(c.what);
        WriteAlmanac(2024, c.bytes);
        SunAlmanacDef months[12];
        AlmanacLoadError error;
        const bool loaded = ReadAlmanacFile(path, months, &error);
        CString title;
        const bool titled = ReadAlmanacTitle(path, title);
        CSunObservation sun;
        const bool observed = sun.LoadAlmanac(2024);
        if (c.refusedLine != 0)
        {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(error.nLine, c.refusedLine);
            EXPECT_TRUE(DamagedText::TellsRefusal(error.Format(), path, c));
            // On the screen by its name alone.
            EXPECT_TRUE(DamagedText::TellsRefusal(error.FormatShort(), "sarsun24.dat", c));
            EXPECT_EQ(error.FormatShort().Find(path), -1) << error.FormatShort().GetString();
            EXPECT_FALSE(titled) << "a file that is no text offers no year";
            EXPECT_FALSE(observed);
            EXPECT_TRUE(DamagedText::TellsRefusal(sun.GetLoadError().Format(), path, c));
            continue;
        }
        EXPECT_TRUE(loaded) << error.Format().GetString();
        EXPECT_TRUE(titled);
        EXPECT_EQ(title, "Sun for 2024 \xC5sg\xE5rd");
        EXPECT_EQ(AlmanacTitleYear(title), 2024);
        EXPECT_TRUE(observed) << sun.GetLoadError().Format().GetString();
        EXPECT_DOUBLE_EQ(months[0].dRa0, 6.6110374101);
        EXPECT_NE(months[11].dRa0, 0.0);
    }
}
