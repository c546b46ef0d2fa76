// The lines of a text file as CTextLines gives them where its reading is cut into pieces: a
// CR LF split between two pieces is one line end, a line longer than the caller takes is cut
// and said to be, and a file read again gives the same lines.
#include "foundation/TextLines.h"

#include "testsupport/TempDrives.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void Write(const char* name, const QByteArray& bytes)
{
    QFile file(TempDrives::Current()->OnC(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::vector<std::string> AllLines(CTextLines& file)
{
    std::vector<std::string> lines;
    for (CString line; file.ReadLine(line);)
        lines.emplace_back(line.GetString());
    return lines;
}
} // namespace

TEST(TextLines, LineEndsSplitBetweenPiecesEndOneLine)
{
    // The reader gives 64 KiB at a time: each file puts its CR LF, or a lone CR, across that
    // boundary.
    const int piece = 64 * 1024;
    const struct
    {
        const char* what;
        QByteArray end;
    } cases[] = {{"CR LF", "\r\n"}, {"CR", "\r"}, {"LF", "\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QByteArray first(piece - 1, 'a');
        Write("split.txt", first + c.end + "b" + c.end + "c");
        CTextLines file;
        ASSERT_TRUE(file.Open("C:\\split.txt"));
        EXPECT_EQ(AllLines(file), (std::vector<std::string>{first.toStdString(), "b", "c"}));
        EXPECT_EQ(file.GetLineNumber(), 3);
        EXPECT_FALSE(file.Failed());
        EXPECT_DOUBLE_EQ(file.GetProgress(), 1.0);
    }
}

TEST(TextLines, LongLinesArePassedOverAndToldAndTheFileReadsAgain)
{
    Write("long.txt", QByteArray(200000, 'x') + "\r\nshort\r\n");
    CTextLines file;
    ASSERT_TRUE(file.Open("C:\\long.txt"));
    CString line;
    bool tooLong = false;
    ASSERT_TRUE(file.ReadLine(line, 10, tooLong));
    EXPECT_TRUE(line.IsEmpty()) << "never held whole, nor in part";
    EXPECT_TRUE(tooLong);
    ASSERT_TRUE(file.ReadLine(line, 10, tooLong));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(tooLong);
    EXPECT_FALSE(file.ReadLine(line, 10, tooLong));

    ASSERT_TRUE(file.Rewind());
    EXPECT_EQ(AllLines(file).size(), 2u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    CTextLines missing;
    EXPECT_FALSE(missing.Open("C:\\nowhere.txt"));
    EXPECT_TRUE(missing.GetRefusal().IsEmpty());
    EXPECT_EQ(missing.GetRefusedLine(), 0);
}
