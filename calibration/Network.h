// CNetwork: a network of seabed stations whose plan positions are adjusted by least squares
// from the slant ranges and grid bearings measured between them, with 95 % error ellipses and
// residual statistics. The index of a station in the array is its station number (0-based).
#pragma once

#include "calibration/NetworkStation.h"

#include <cfloat>
#include <cmath>
#include <memory>

class CNetwork : public CArray<CNetworkStation, const CNetworkStation&>
{
    using Base = CArray<CNetworkStation, const CNetworkStation&>;

public:
    // Stations gathered for AddStations.
    using StationList = Base;

    CNetwork() = default;

    // Centre of the bounding box of the given positions of the stations in use whose easting
    // and northing are both non-zero; (0, 0) when there is none.
    void GetCentre(double& easting, double& northing) const;

    // Appends a copy of `station` and makes every observation array as long as the station
    // list; every record of the network whose range or bearing standard error is not above 0
    // then gets 1.0. Returns the new station's index. Each add looks at every record of the
    // network: a whole network is built with AddStations.
    INT_PTR AddStation(const CNetworkStation& station);
    // Appends every station of `stations` (left empty), leaving the network exactly as
    // AddStation would one station at a time, with one pass over the records instead of one a
    // station: the road for building a whole network. Returns the first new station's index.
    INT_PTR AddStations(StationList&& stations);
    // Removes station `index` and the observations of every other station to it, so that the
    // following stations and their observations move down by one. A bad index raises the
    // invalid-argument exception.
    void RemoveStation(INT_PTR index);

    // Computed range (slant distance), computed bearing and their differences from the
    // observed ones, for every pair of stations, from the given positions.
    void ComputeObservations();

    // Adjusts the plan positions of the free stations (Gauss-Newton, at most 21 passes).
    // Returns, and keeps in m_Result, 1 when the corrections settled below 0.1 mm within 19
    // passes, else 0: also when the observations do not fix every free station (a singular
    // normal matrix, e.g. a station with no observations or a network with nothing fixed).
    // The positions of the last pass stay in the stations either way.
    BYTE Adjust();

    // The pair (i, j) takes part in the adjustment: both stations in use, not both fixed.
    bool IsPairUsed(INT_PTR i, INT_PTR j) const;
    // The one test, for counting, rows and residuals alike, of an observation that enters
    // the adjustment; inline, as every pass asks it of every observation.
    static bool UsesRange(const NetworkObservationDef& o)
    {
        return o.UseRange == 1 && o.ObservedRange > 0.0 && o.ObservedRange < DBL_MAX && o.RangeSE > 0.0;
    }
    static bool UsesBearing(const NetworkObservationDef& o)
    {
        return o.UseBearing == 1 && std::isfinite(o.ObservedBearing) && o.ObservedBearing < DBL_MAX &&
               o.ObservedBearing > -DBL_MAX && o.BearingSE > 0.0;
    }

    // The most stations a network file may hold (its observations grow with the square).
    enum
    {
        MAX_STATIONS = 500
    };

    // The network file (".NET" in the data folder's "Calibration\Network Adjustment"). Load
    // replaces every station and returns true when the station section held at least one
    // line; damaged or ignored lines are listed in GetLoadMessages. A station section of more
    // than MAX_STATIONS lines loads nothing. Save writes the whole file
    // or nothing and returns whether it was written.
    bool Load(const char* name);
    bool Save();
    // One text per line that Load could not take as it stood, for the user.
    const CStringArray& GetLoadMessages() const { return m_LoadMessages; }
    // Those of the messages that name what the next Save would not write back of the file as
    // it stands (a line ignored, a value given twice, a damaged setting's text, the whole file
    // when the network was not loaded), for the user's word before it is lost; empty when a
    // save keeps everything the file holds. A station line the load could not take whole is
    // written back as it was read and loses nothing. Emptied by a save.
    const CStringArray& GetLostAtSave() const { return m_LostAtSave; }

    // Base name of the network file (no folder, no extension).
    CString m_FileName;
    // Filed for the panes; the adjustment does not use them.
    BYTE m_TwoWayTravelTime = 0;
    double m_SpeedOfSound = 1485.0; // metres per second

    // The value the user gave for a setting, whatever it is (the default included): a value
    // Load found damaged is set from here on, and Save writes it.
    void SetTwoWayTravelTime(bool twoWay);
    void SetSpeedOfSound(double metresPerSecond);
    // Whether Load found the setting's value damaged (told in GetLoadMessages) and none was set
    // since: the default stands in for it, and Save writes its line without a value, so that
    // the next load finds it not set again rather than the default taken for the user's.
    bool IsTwoWayTravelTimeLost() const;
    bool IsSpeedOfSoundLost() const;

    // Whether the last adjustment estimated a variance factor: it was solved and had more rows
    // than unknowns. Without redundancy the observations cannot show their own errors, and no
    // factor (not even 0) is given.
    bool HasVarianceFactor() const;
    // The variance factor for the user: its value, the standard error of unit weight and the
    // redundancy; or why there is none.
    CString DescribeVarianceFactor() const;

    // Results of the last adjustment.
    BYTE m_Result = 0;              // 1 success
    int m_ObservationCount = 0;     // ranges plus bearings used
    int m_PositionStationCount = 0; // stations with status STATION_FREE_WITH_POSITION
    int m_AdjustedStationCount = 0; // stations in use and not fixed
    int m_RowCount = 0;             // rows of the last pass's design matrix, position rows included
    int m_Redundancy = 0;           // rows less unknowns (two per adjusted station)
    int m_PassCount = 0;
    // Sum of (residual / standard error)^2 over every row of the last solve: ranges, bearings
    // and given positions. 0 when nothing was solved.
    double m_SumWeightedSquares = 0.0;
    // The sum over the redundancy (the reduced chi-square of the solution) and its square root;
    // both 0 when HasVarianceFactor is false.
    double m_VarianceFactor = 0.0;
    double m_StandardErrorUnitWeight = 0.0;

private:
    // After stations from `first` on were appended: cuts each observation array to what the
    // adds one at a time would have kept of it, makes it as long as the station list, and
    // gives 1.0 to every standard error of the network not above 0.
    void SizeAndSettle(INT_PTR first);

    // The sum, and the variance factor and standard error of unit weight when there is
    // redundancy.
    void SetVarianceFactor(double sumWeightedSquares);

    // The last adjustment was solved (or had nothing to solve).
    bool m_Solved = false;
    CStringArray m_LoadMessages;
    CStringArray m_LostAtSave;
    // The file's lines after its third section (a section of notes the user added): no reader
    // of the file takes them, and a save writes them back after the bearings as they were read.
    CStringArray m_LinesAfterSections;

    // The large arrays an adjustment works in (the normal matrix of a fully observed network,
    // the pairs of stations and what was observed between them), kept for the network's next
    // adjustment, as a user computes again after each change: memory the kernel gives afresh
    // is zeroed page by page at its first touch, in 2 MB pages that even a small network's
    // arrays take whole, which costs an adjustment of 100 to 300 fully observed stations made
    // again a sixth to a third of its time.
    // A copy of the network starts without; the memory goes with the network.
    class AdjustMemory
    {
    public:
        struct Blocks;
        AdjustMemory();
        ~AdjustMemory();
        AdjustMemory(const AdjustMemory&);
        AdjustMemory& operator=(const AdjustMemory&);
        AdjustMemory(AdjustMemory&&) noexcept;
        AdjustMemory& operator=(AdjustMemory&&) noexcept;
        Blocks& Get();

    private:
        std::unique_ptr<Blocks> m_Blocks;
    };
    AdjustMemory m_AdjustMemory;
};
