// Range readers that meet must give exactly the points, in exactly the order and on exactly the
// lines, that reading the file piece by piece gives, wherever the ranges meet: lines belong to
// the range they start in, however far they run.
#include "features/XyzRangeReader.h"
#include "features/tests/FeatureTestFiles.h"
#include "platform/core/Path.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace featuretest;

namespace
{
struct Expected
{
    double e, n, d;
    int64_t line;
};

// The pieces a 1024-byte line buffer takes (at most 1023 characters, newline included), each
// read as a line of its own; a piece that does not end a line leaves the line count as it is.
std::vector<Expected> ReadPieceByPiece(const QByteArray& text)
{
    std::vector<Expected> points;
    int64_t line = 0;
    bool lineEnded = true;
    for (int at = 0; at < text.size();)
    {
        int length = 0;
        while (length < 1023 && at + length < text.size() && text[at + length] != '\n')
            ++length;
        if (length < 1023 && at + length < text.size())
            ++length; // its newline
        const QByteArray piece = text.mid(at, length);
        if (lineEnded)
            ++line;
        lineEnded = piece.endsWith('\n');
        Expected p;
        if (ParseXyzLine(piece.constData(), p.e, p.n, p.d))
        {
            p.line = line;
            points.push_back(p);
        }
        at += length;
    }
    return points;
}

// Lines of every kind the sources hold, long ones included, in a random order.
QByteArray MixedText(unsigned seed)
{
    std::mt19937 random(seed);
    const char* forms[] = {"%.2f %.2f %.3f\n", "%.1f,%.1f,%.2f\r\n", "%g\t%g\t%g\n", "%e %e %e\n",
                           "+%.3f, %.3f ,%.1f remark\n"};
    QByteArray text;
    for (int i = 0; i < 400; ++i)
    {
        const int kind = static_cast<int>(random() % 12);
        if (kind == 0)
            text += "\n";
        else if (kind == 1)
            text += "Easting Northing Depth\n";
        else if (kind == 2)
            text += "12 34\n";
        else if (kind == 3)
            text += QByteArray(static_cast<int>(random() % 2500), ' ') + "7 8 9\n"; // crosses pieces
        else
        {
            char line[160];
            std::snprintf(line, sizeof(line), forms[random() % 5], 1000.0 + random() % 5000 * 0.5,
                          2000.0 + random() % 5000 * 0.25, (random() % 9000) * 0.01);
            text += line;
        }
    }
    text += "1 2 3"; // no final newline
    return text;
}
} // namespace

TEST(XyzRangeReaderRoads, RangesThatMeetGiveEveryPieceOnceInOrder)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        const QByteArray text = MixedText(seed);
        WriteBytes("C:\\Ranges\\mixed.xyz", text);
        const std::vector<Expected> expected = ReadPieceByPiece(text);
        ASSERT_GT(expected.size(), 250u);
        const int fd = ::open(LinuxPathBytesFromWindows("C:\\Ranges\\mixed.xyz").constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const int64_t length = text.size();
        // Ranges of every size from a byte to the whole file, and the ways a thread count splits it.
        std::vector<std::vector<int64_t>> splits;
        for (int64_t size : {int64_t(1), int64_t(7), int64_t(100), int64_t(1022), int64_t(1023),
                             int64_t(1024), int64_t(4096), length})
        {
            std::vector<int64_t> bounds;
            for (int64_t at = 0; at < length; at += size)
                bounds.push_back(at);
            bounds.push_back(length);
            splits.push_back(bounds);
        }
        for (int parts : {2, 3, 5})
        {
            std::vector<int64_t> bounds;
            for (int r = 0; r <= parts; ++r)
                bounds.push_back(length * r / parts);
            splits.push_back(bounds);
        }
        // Each split read a point at a time, and in batches of 5 points.
        for (size_t split = 0; split < 2 * splits.size(); ++split)
        {
            const std::vector<int64_t>& bounds = splits[split / 2];
            const bool batches = split % 2 == 1;
            std::vector<Expected> got;
            int64_t linesBefore = 0;
            for (size_t r = 0; r + 1 < bounds.size(); ++r)
            {
                CXyzRangeReader reader(fd, length, bounds[r], bounds[r + 1]);
                CXyzRangeReader::Point p[5];
                if (batches)
                {
                    for (int count; (count = reader.Read(p, 5)) > 0;)
                        for (int k = 0; k < count; ++k)
                            got.push_back({p[k].Easting, p[k].Northing, p[k].Depth, linesBefore + p[k].Line});
                }
                else
                {
                    while (reader.Next(p[0]))
                        got.push_back({p[0].Easting, p[0].Northing, p[0].Depth, linesBefore + p[0].Line});
                }
                linesBefore += reader.Lines();
            }
            const std::string where = "seed " + std::to_string(seed) + ", " +
                                      std::to_string(bounds.size() - 1) + " ranges from " +
                                      std::to_string(bounds[1]) + " bytes" + (batches ? ", in batches" : "");
            ASSERT_EQ(got.size(), expected.size()) << where;
            for (size_t i = 0; i < got.size(); ++i)
            {
                ASSERT_TRUE(std::memcmp(&got[i].e, &expected[i].e, sizeof(double)) == 0 &&
                            std::memcmp(&got[i].n, &expected[i].n, sizeof(double)) == 0 &&
                            std::memcmp(&got[i].d, &expected[i].d, sizeof(double)) == 0)
                    << where << ", point " << i;
                ASSERT_EQ(got[i].line, expected[i].line) << where << ", point " << i;
            }
        }
        ::close(fd);
    }
}

// Lines of the plain form a grid is nearly always written in ("N S N S N", one blank, tab or
// comma between) are read a whole line at a time; they and the lines just outside that form
// must come out bit for bit as the standard conversion reads their numbers, and as reading each
// piece on its own gives them, with digit counts on both sides of every limit of the quicker
// reading.
TEST(XyzRangeReaderRoads, PlainLinesReadAsTheStandardConversion)
{
    std::mt19937_64 random(61);
    auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    // A number of 0 to 10 digits before and after its point, either sign.
    auto number = [&](int whole, int decimals) {
        std::string text = random() % 3 == 0 ? "-" : "";
        text += digits(whole);
        if (decimals > 0 || random() % 8 == 0)
            text += "." + digits(decimals);
        return text;
    };
    const char* separators[] = {" ", "\t", ","};
    const char* nearMisses[] = {"1 2 3 \n",     "1  2 3\n",    "1 2 3 4\n",   "-1 -2 -\n",      "1. 2 3\n",
                                ".5 2 3\n",     "1.2.3 4 5\n", "--1 2 3\n",   "1- 2 3\n",       "1 2,\n",
                                "1 2 3e2\n",    "1 2 3x\n",    ",1 2 3\n",    "1 2 3\r\r\n",    "1 2 3\r \n",
                                "-0 -0.0 0\n",  "0 0 0\n",     "1\t2\t3\r\n", "99999999.99999999 1 2\n"};
    QByteArray text;
    std::vector<std::string> tokens; // of the lines that must give a point, in order
    // The last plain line's numbers, separators and end: half the lines take them again with
    // other digits, as the lines of a grid do, and a few of those have a digit spoiled.
    std::string three[3];
    std::string between[2];
    std::string end;
    for (int i = 0; i < 6000; ++i)
    {
        if (random() % 10 == 0)
        {
            text += nearMisses[random() % (sizeof(nearMisses) / sizeof(nearMisses[0]))];
            continue;
        }
        const bool again = !end.empty() && random() % 2 == 0;
        for (int k = 0; k < 3; ++k)
        {
            if (again)
            {
                for (char& c : three[k])
                    if (c >= '0' && c <= '9')
                        c = static_cast<char>('0' + random() % 10);
                // Now and then the sign goes or comes in place of a digit: the same length,
                // another shape.
                if (random() % 4 == 0)
                    three[k][0] = three[k][0] == '-' ? static_cast<char>('1' + random() % 9) : '-';
                continue;
            }
            int whole = static_cast<int>(random() % 11);
            if (whole == 0 && random() % 4 != 0)
                whole = 1;
            three[k] = number(whole, static_cast<int>(random() % 11));
            if (k > 0)
                between[k - 1] = separators[random() % 3];
        }
        if (!again)
            end = random() % 2 ? "\n" : "\r\n";
        const std::string line = three[0] + between[0] + three[1] + between[1] + three[2] + end;
        if (again && random() % 20 == 0)
        {
            std::string spoiled = line;
            const size_t digit = spoiled.find_first_of("0123456789", random() % spoiled.size());
            if (digit != std::string::npos)
                spoiled[digit] = "x+ ."[random() % 4];
            text += QByteArray::fromStdString(spoiled);
            continue;
        }
        text += QByteArray::fromStdString(line);
        bool numbers = true;
        for (const std::string& token : three)
            numbers = numbers && token.find_first_of("0123456789") != std::string::npos && token.back() != '.';
        if (numbers)
            tokens.insert(tokens.end(), three, three + 3);
    }
    text += "12.5 -7.25 3.125"; // no final newline
    tokens.insert(tokens.end(), {"12.5", "-7.25", "3.125"});
    WriteBytes("C:\\Ranges\\plain.xyz", text);
    const std::vector<Expected> expected = ReadPieceByPiece(text);
    const int fd = ::open(LinuxPathBytesFromWindows("C:\\Ranges\\plain.xyz").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    CXyzRangeReader reader(fd, text.size(), 0, text.size());
    CXyzRangeReader::Point p[256];
    std::vector<Expected> got;
    for (int count; (count = reader.Read(p, 256)) > 0;)
        for (int k = 0; k < count; ++k)
            got.push_back({p[k].Easting, p[k].Northing, p[k].Depth, p[k].Line});
    ::close(fd);
    ASSERT_EQ(got.size(), expected.size());
    size_t token = 0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        ASSERT_TRUE(std::memcmp(&got[i].e, &expected[i].e, sizeof(double)) == 0 &&
                    std::memcmp(&got[i].n, &expected[i].n, sizeof(double)) == 0 &&
                    std::memcmp(&got[i].d, &expected[i].d, sizeof(double)) == 0)
            << "line " << expected[i].line << ": " << text.split('\n')[static_cast<int>(expected[i].line - 1)].toStdString()
            << " read as " << got[i].e << " " << got[i].n << " " << got[i].d;
        ASSERT_EQ(got[i].line, expected[i].line) << "point " << i;
    }
    // The well-formed lines against the standard conversion itself: their points, in order,
    // among all the points read.
    for (size_t i = 0; i < got.size() && token + 2 < tokens.size(); ++i)
    {
        double want[3];
        for (int k = 0; k < 3; ++k)
        {
            const std::string& t = tokens[token + static_cast<size_t>(k)];
            std::from_chars(t.data(), t.data() + t.size(), want[k]);
        }
        if (std::memcmp(&got[i].e, &want[0], sizeof(double)) == 0 &&
            std::memcmp(&got[i].n, &want[1], sizeof(double)) == 0 &&
            std::memcmp(&got[i].d, &want[2], sizeof(double)) == 0)
            token += 3;
    }
    EXPECT_EQ(token, tokens.size());
}
