// UTM zone 31 north on WGS84, the grid the host stand-in hands the chart, for the bearing lines
// that go between grid and longitude and latitude.
#pragma once

#include "features/Ellipsoid.h"
#include "geodesy/Projection.h"

struct Utm31Grid
{
    CEllipsoid wgs84;
    CProjection projection;
    Utm31Grid()
    {
        projection.SetSpheroid(&wgs84);
        projection.SetZone(31, 0, 0);
    }
    Utm31Grid(const Utm31Grid&) = delete;
    Utm31Grid& operator=(const Utm31Grid&) = delete;
};
