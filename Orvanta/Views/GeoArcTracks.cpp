// The orbit tracks drawn over the GEO-arc plots.

#include "GeoArcDlg.h"

void GeoArcDlg::DrawTracks()
{
}
