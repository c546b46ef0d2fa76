/*
 * Turns the host's input lines into host data. Start loads the inputs for the given message
 * target, and Stop, also run by the destructor, stops them. Receive takes one batch of lines and
 * guards against re-entry. TakeLines holds the host mutex for the whole batch: wind and current
 * sentences go to the vanes, "!" lines to the AIS targets, and every other line is decoded into
 * the vessel's primary receiver. The vessel follows once per batch, and each kind of line is
 * counted in RECEIVED.
 */
#include "navhost/LiveFeed.h"

#include "navhost/HostData.h"
#include "navhost/TrackedObjects.h"

#include "foundation/CsvParser.h"
#include "geodesy/Gps.h"

#include <cfloat>
#include <cmath>

namespace
{
// Metres per second in one knot: 1852 m over 3600 s, about 0.514.
constexpr double kKnot = 1852.0 / 3600.0;

double FeedDegrees360(double degrees)
{
    // fmod keeps the sign of its argument, so -30 gives -30 and then 330, while 370 gives 10.
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

bool IsNumber(double value)
{
    // DBL_MAX is treated as no value, as are infinities and NaN.
    return value != DBL_MAX && std::isfinite(value);
}
} // namespace

CLiveFeed::~CLiveFeed()
{
    Stop();
}

bool CLiveFeed::Start(CCmdTarget* target)
{
    return m_Inputs.Load(target);
}

void CLiveFeed::Stop()
{
    m_Inputs.Stop();
}

CLiveFeed::RECEIVED CLiveFeed::Receive(WPARAM wParam, LPARAM lParam)
{
    // A message loop run inside a decode (a dialog) must not take the lines half-way.
    if (m_bReceiving || !wParam || !lParam)
        return {};
    m_bReceiving = true;
    CStringArray lines;
    m_Inputs.TakeLines(wParam, lParam, lines);
    // The flag is set before the lines are taken and cleared only after all of them are decoded.
    const RECEIVED received = TakeLines(lines);
    m_bReceiving = false;
    return received;
}

CLiveFeed::RECEIVED CLiveFeed::TakeLines(const CStringArray& lines)
{
    RECEIVED received;
    if (lines.IsEmpty())
        return received;
    // One lock for the whole batch, so a chart never paints a half-applied batch.
    CSingleLock lock(&m_Data.m_Mutex, TRUE);
    CGps* gps = m_Data.GetPrimaryReceiver();
    const int antenna = m_Data.m_Vessel.m_PrimaryGps;
    // A receiver sends its position before the course of the same moment (GGA, then RMC and
    // VTG): the vessel follows once all the lines are decoded, with the course they brought.
    bool fixed = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    {
        CString line = lines[i];
        line.TrimRight("\r\n");
        ++received.Lines;
        if (line.IsEmpty())
            continue;
        if (TakeVaneLine(line))
        {
            ++received.Vanes;
            continue;
        }
        if (line[0] == '!')
        {
            if (m_Ais.TakeLine(line, m_Data.m_Ais, m_Data.m_Projection))
                ++received.AisReports;
            continue;
        }
        // Without a receiver, lines other than vane and AIS lines are counted but dropped.
        if (gps == nullptr)
            continue;
        const int code = gps->Decode(line);
        if (code == NMEA_GGA || code == NMEA_RMC || code == NMEA_GLL || code == NMEA_GGK)
        {
            // A position sentence counts as a fix only if the decode set the updated flag;
            // clearing it keeps one update from being counted twice.
            if (!gps->m_PositionUpdated)
                continue;
            gps->m_PositionUpdated = 0;
            fixed = true;
            ++received.Fixes;
        }
    }
    // FollowFix runs once per batch, however many fixes the batch held.
    if (fixed)
        FollowFix(m_Data.m_Vessel, *gps, antenna);
    return received;
}

bool CLiveFeed::IsVesselSilent()
{
    CGps* gps = m_Data.GetPrimaryReceiver();
    // A missing receiver counts as silent.
    return gps == nullptr || gps->IsTimedOut();
}

INT_PTR CLiveFeed::ExpireAisTargets()
{
    CSingleLock lock(&m_Data.m_Mutex, TRUE);
    return m_Ais.ExpireTargets(m_Data.m_Ais);
}

bool CLiveFeed::TakeVaneLine(const CString& line)
{
    // The type sits after "$" and the two-letter talker: "$WIMWV,..." gives "MWV". Lines shorter
    // than 7 characters are not vane lines.
    if (line.GetLength() < 7 || line[0] != '$')
        return false;
    const CString type = line.Mid(3, 3);
    if (type != "MWV" && type != "VDR")
        return false;
    if (!IsNmeaChecksumGood(line))
        return true;
    CCsvParser parser;
    parser.SetLine(line);
    parser.GetString(); // the talker and type
    CHostData::VANE_READING reading;
    if (type == "MWV")
    {
        // The angle the wind comes from, off the bow (R) or from true north (T); the vane
        // shows where it goes.
        const double angle = parser.GetDouble();
        const CString reference = parser.GetString().Trim();
        const double speed = parser.GetDouble();
        const CString unit = parser.GetString().Trim();
        const CString status = parser.GetString().Trim();
        if (!IsNumber(angle) || !IsNumber(speed) || status.Left(1) != "A")
            return true;
        double from = angle;
        if (reference == "R")
        {
            if (!m_Data.m_Vessel.HasHeading())
                return true;
            // A relative angle is turned into a true one with the vessel's heading: 30 off the bow
            // at heading 90 comes from 120, so the vane shows 300.
            from += m_Data.m_Vessel.m_Heading;
        }
        else if (reference != "T")
            return true;
        if (unit == "N")
            reading.Speed = speed * kKnot;
        else if (unit == "K")
            reading.Speed = speed / 3.6;
        else if (unit == "M")
            reading.Speed = speed;
        else
            return true;
        reading.Direction = FeedDegrees360(from + 180.0);
        reading.Valid = true;
        m_Data.m_Vanes[CHostData::VANE_WIND] = reading;
        return true;
    }
    // VDR: the set (true, then magnetic) and the drift in knots.
    const double set = parser.GetDouble();
    // The magnetic set and the unit letters around it are skipped.
    parser.GetString();
    parser.GetDouble();
    parser.GetString();
    const double drift = parser.GetDouble();
    const CString unit = parser.GetString().Trim();
    // The drift is taken only in knots; any other unit leaves the current vane unchanged.
    if (!IsNumber(set) || !IsNumber(drift) || unit != "N")
        return true;
    reading.Direction = FeedDegrees360(set);
    reading.Speed = drift * kKnot;
    reading.Valid = true;
    m_Data.m_Vanes[CHostData::VANE_CURRENT] = reading;
    return true;
}
