#pragma once
// The world map dialog: the whole Earth on a FlatMap with the earth station and, when ticked,
// the satellite's elevation contours, azimuth lines and a latitude/longitude grid. A click (left
// or right) moves the earth station there and shows the new pointing; the right button and "+"
// also zoom on the high-resolution map, which the arrows then pan. "Save Image" and "Save
// Contours" export the picture and the contours.
//
// The opener fills the public members before ShowModal and reads them afterwards: the flags and
// folder whatever the result, the satellite longitude and (when locationChanged) the site on OK.
// GeoMapDlg.cpp holds the window, GeoMapOverlays.cpp the pointing, the picture and the exports.

#include <functional>

#include <wx/dialog.h>

class FlatMap;
class MapList;
class wxBitmap;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChildFocusEvent;
class wxCloseEvent;
class wxInitDialogEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxNotificationMessage;
class wxTextCtrl;

// The contour export's list: the sub-satellite point, the elevation contours of 0, 5 and 10 to
// 80 degrees and the azimuth lines of 0 to 350 degrees, appended to list.
void BuildContourList(MapList& list, double satelliteLon);

class GeoMapDlg : public wxDialog
{
public:
    GeoMapDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~GeoMapDlg() override;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);
    // The fields into the members; a satellite longitude that is no number from -360 to 360 is
    // named in an error, and the field shows the longitude kept (false then).
    bool TransferDataFromWindow() override;

    // Loads "map2048.jpg" (hiresMapPath) into hiresMap; a missing file is told by notification.
    void LoadHiresMap();
    void ShowPanButtons(bool show);
    // Pointing from the site to the satellite and the four read-only texts, shown.
    void CalcPointing();
    // The whole picture: map, grid, contours, azimuth lines, sub-satellite point, earth station.
    void DrawOverlays();
    // "GeoMapImage", followed by a dash and the site's name when it has one, made safe for a
    // file name.
    wxString DefaultImageName() const;

    void OnRefresh(wxCommandEvent& event);
    void OnSaveImage(wxCommandEvent& event);
    void OnSaveContours(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnPanDown(wxCommandEvent& event);
    void OnPanLeft(wxCommandEvent& event);
    void OnPanRight(wxCommandEvent& event);
    void OnPanUp(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnMapClick(wxMouseEvent& event);

    double azimuth = 0;
    double elevation = 0;
    wxString siteName;
    double viewCentreLon = 0;
    double viewCentreLat = 0;
    wxString lastDir;
    double siteHeightKm = 0;
    bool locationChanged = false;
    double siteLon = 0;
    double siteLat = 0;
    wxString latText;
    wxString lonText;
    bool showElevationContours = false;
    double satelliteLon = 0; // east positive, west negative
    bool showGrid = false;
    bool showAzimuthContours = false;
    wxString azText;
    wxString elText;

    wxTextCtrl* satLonCtrl = nullptr;
    wxCheckBox* elevationCheck = nullptr;
    wxCheckBox* gridCheck = nullptr;
    wxCheckBox* azimuthCheck = nullptr;
    wxTextCtrl* latCtrl = nullptr;
    wxTextCtrl* lonCtrl = nullptr;
    wxTextCtrl* azCtrl = nullptr;
    wxTextCtrl* elCtrl = nullptr;
    wxBitmapButton* leftButton = nullptr;
    wxBitmapButton* upButton = nullptr;
    wxBitmapButton* downButton = nullptr;
    wxBitmapButton* rightButton = nullptr;
    wxButton* zoomInButton = nullptr;
    wxButton* zoomOutButton = nullptr;
    wxButton* saveImageButton = nullptr;
    wxButton* saveContoursButton = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

    bool zoomed = false;
    FlatMap* mapPanel = nullptr;
    wxBitmap* hiresMap = nullptr; // owned

    // The high-resolution map's file: "map2048.jpg" in the resources folder.
    wxString hiresMapPath;
    // When set, takes the dialog's desktop notices instead of a notification (tests).
    std::function<void(const wxString& message)> notifyHook;

private:
    // The fields in, on a change of focus or Enter, either of which may be on its way to OK.
    void TransferBeforeOK();
    void ReleaseHiresMap();
    // Shows the view as it now stands (the zoomed picture loaded when missing) and redraws;
    // after a pan or a refresh.
    void ShowView();
    // Gives a canvas that the boxes above made wider than the map the map's proportions.
    void FitCanvas();

    wxNotificationMessage* notice_ = nullptr; // the last notice shown, owned
    // Set when a longitude is refused other than by OK, until the events already waiting have
    // been handled: a click on OK takes the focus (which refuses the entry) and completes as
    // one gesture, and that OK must leave the map open on the kept longitude.
    bool refusalPending_ = false;
    bool shownOnce_ = false;

    wxDECLARE_EVENT_TABLE();
};
