#include "SiteModels.h"

void SiteModels::LoadGrids()
{
    if (!climate.climateLoaded)
        climate.LoadClimate();
    if (!climate.vapourLoaded)
        climate.LoadVapour();
    if (!topo.loaded)
        topo.LoadTopo();
}
