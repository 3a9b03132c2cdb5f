#pragma once
// The models that every site calculation reads and that are loaded once for the whole program:
// the World Magnetic Model, the ITU-R climate and water-vapour grids (about 28 MB) and the ITU-R
// terrain grid (about 19 MB). The application owns one; the pointing state, reports, views and
// estimators take it by const reference.

#include "CMagneticDeclination.h"
#include "ITURClimate.h"
#include "ITURTopo.h"

class SiteModels
{
public:
    SiteModels() = default;
    virtual ~SiteModels() = default;
    SiteModels(const SiteModels&) = delete;
    SiteModels& operator=(const SiteModels&) = delete;

    // Loads each of the three grids from the resources folder unless it is loaded already; a
    // missing or short file is reported by its loader and leaves that grid unloaded.
    void LoadGrids();

    CMagneticDeclination magneticModel;
    ITURClimate climate;
    ITURTopo topo;
};
