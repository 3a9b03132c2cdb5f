// The world map dialog's window: construction and layout, the exchange with the opener, mouse,
// zoom, pan, keys, closing and the high-resolution map.
#include "GeoMapDlg.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notifmsg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include "FieldCheck.h"
#include "FlatMap.h"
#include "FormLayout.h"
#include "GuardedLoad.h"
#include "MainApp.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "ResourceImages.h"
#include "SatList.h"

namespace
{
// The three check-box ids must stay consecutive and in this order, from grid to elevation, because
// the event table sends that whole id range to OnCheckBox; a new id placed between them would be
// routed there too.
enum GeoMapId : int
{
    ID_MAP_SHOW_GRID = wxID_HIGHEST + 1100,
    ID_MAP_SHOW_AZIMUTH,
    ID_MAP_SHOW_ELEVATION,
    ID_MAP_LEFT,
    ID_MAP_UP,
    ID_MAP_DOWN,
    ID_MAP_RIGHT,
    ID_MAP_ZOOM_IN,
    ID_MAP_ZOOM_OUT,
    ID_MAP_SAVE_IMAGE,
    ID_MAP_SAVE_CONTOURS,
};

// The canvas's smallest size: the 640 x 320 map with its sunken border.
constexpr int kCanvasWidth = 644;
// The height and width together give the ratio FitCanvas keeps: a canvas widened to 966 pixels
// gets a minimum height of 966 * 324 / 644 = 486.
constexpr int kCanvasHeight = 324;
// Each pan press moves the view centre this far; the handlers clamp latitude to -90..90 and
// longitude to -180..180 without wrapping.
constexpr double kPanStepDeg = 10.0;

// The small buttons' size: 15 x 15 pixels, or more where GTK's button padding needs it.
wxSize AtLeast15(wxWindow* button)
{
    wxSize size = button->GetBestSize();
    // IncTo raises only the dimensions below 15 and keeps larger ones, so a best size of 12 x 28
    // becomes 15 x 28.
    size.IncTo(wxSize(15, 15));
    return size;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(GeoMapDlg, wxDialog)
    EVT_MENU(wxID_REFRESH, GeoMapDlg::OnRefresh)
    EVT_BUTTON(wxID_OK, GeoMapDlg::OnOK)
    EVT_BUTTON(ID_MAP_SAVE_IMAGE, GeoMapDlg::OnSaveImage)
    EVT_BUTTON(ID_MAP_SAVE_CONTOURS, GeoMapDlg::OnSaveContours)
    EVT_BUTTON(ID_MAP_ZOOM_IN, GeoMapDlg::OnZoomIn)
    EVT_BUTTON(ID_MAP_ZOOM_OUT, GeoMapDlg::OnZoomOut)
    EVT_BUTTON(ID_MAP_DOWN, GeoMapDlg::OnPanDown)
    EVT_BUTTON(ID_MAP_LEFT, GeoMapDlg::OnPanLeft)
    EVT_BUTTON(ID_MAP_RIGHT, GeoMapDlg::OnPanRight)
    EVT_BUTTON(ID_MAP_UP, GeoMapDlg::OnPanUp)
    EVT_COMMAND_RANGE(ID_MAP_SHOW_GRID, ID_MAP_SHOW_ELEVATION, wxEVT_CHECKBOX, GeoMapDlg::OnCheckBox)
    EVT_CLOSE(GeoMapDlg::OnClose)
    EVT_INIT_DIALOG(GeoMapDlg::OnInitDialog)
    EVT_CHAR_HOOK(GeoMapDlg::OnCharHook)
    EVT_CHILD_FOCUS(GeoMapDlg::OnChildFocus)
wxEND_EVENT_TABLE()
// clang-format on

GeoMapDlg::GeoMapDlg(wxWindow* parent, wxWindowID, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    // The fields live inside the group boxes.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // Only the path is kept here; the picture is read when a zoom first asks for it.
    hiresMapPath = ResourceFile("map2048.jpg");

    // Satellite box.
    auto* satBox = new wxStaticBoxSizer(wxVERTICAL, this, "Satellite Coordinates:");
    wxStaticBox* satStatic = satBox->GetStaticBox();
    // The validator copies the field into satelliteLon only on a transfer from the window, and
    // refuses values outside plus or minus kMaxSatLongitudeDeg.
    satLonCtrl = new wxTextCtrl(satStatic, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_CENTRE,
                                NumberValidator(&satelliteLon, 6, -kMaxSatLongitudeDeg, kMaxSatLongitudeDeg));
    // The width comes from the sample text at the dialog's font, so a three-digit longitude still
    // fits with large fonts.
    SizedField(satLonCtrl, MeasuredWidth(this, "333.00x", 50));
    elevationCheck = new wxCheckBox(satStatic, ID_MAP_SHOW_ELEVATION, "Show Elevation Contours", wxDefaultPosition,
                                    wxDefaultSize, 0, wxGenericValidator(&showElevationContours));
    gridCheck = new wxCheckBox(satStatic, ID_MAP_SHOW_GRID, "Show Lat,Long Grid", wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&showGrid));
    azimuthCheck = new wxCheckBox(satStatic, ID_MAP_SHOW_AZIMUTH, "Show Azimuth Contours", wxDefaultPosition,
                                  wxDefaultSize, 0, wxGenericValidator(&showAzimuthContours));
    auto* satRow = new wxBoxSizer(wxHORIZONTAL);
    satRow->Add(MakeLabel(satStatic, "Longitude:"), 0, kCva, 5);
    satRow->Add(satLonCtrl, 0, kCva, 5);
    satRow->Add(MakeLabel(satStatic, "deg."), 0, kCva, 5);
    satBox->Add(satRow, 0, wxEXPAND);
    auto* checks = new wxFlexGridSizer(2);
    checks->AddGrowableCol(0);
    checks->AddGrowableCol(1);
    checks->Add(elevationCheck, 0, kCva, 5);
    checks->Add(gridCheck, 0, wxALIGN_CENTER | wxALL, 5);
    checks->Add(azimuthCheck, 0, kCva, 5);
    satBox->Add(checks, 0, wxEXPAND);

    // Earth station box.
    auto* siteBox = new wxStaticBoxSizer(wxVERTICAL, this, "Earth Station Coordinates (click on map):");
    wxStaticBox* siteStatic = siteBox->GetStaticBox();
    const int resultWidth = MeasuredWidth(this, "-333.0000x", 60);
    // The four result fields are read-only, and each shares one measured width. Their text
    // validators fill them from latText, lonText, azText and elText when the data goes to the
    // window.
    auto result = [&](wxString* text) {
        auto* field = new wxTextCtrl(siteStatic, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY | wxTE_RIGHT, wxTextValidator(wxFILTER_NONE, text));
        return SizedField(field, resultWidth);
    };
    latCtrl = result(&latText);
    lonCtrl = result(&lonText);
    azCtrl = result(&azText);
    elCtrl = result(&elText);
    // Six columns hold label, field and unit twice, so latitude and longitude share the first row
    // and azimuth and elevation the second.
    auto* grid = new wxFlexGridSizer(6);
    grid->Add(MakeLabel(siteStatic, "Latitude:"), 0, kCva, 5);
    grid->Add(latCtrl, 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, wxString::FromUTF8("\xC2\xB0N")), 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, "Longitude:"), 0, kCva | wxLEFT, 15);
    grid->Add(lonCtrl, 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, wxString::FromUTF8("\xC2\xB0" "E")), 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, "Azimuth:"), 0, kCva, 5);
    grid->Add(azCtrl, 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, wxString::FromUTF8("\xC2\xB0TN")), 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, "Elevation:"), 0, kCva | wxLEFT, 15);
    grid->Add(elCtrl, 0, kCva, 5);
    grid->Add(MakeLabel(siteStatic, wxString::FromUTF8("\xC2\xB0")), 0, kCva, 5);
    siteBox->Add(grid, 0, wxEXPAND);

    // Pan and zoom buttons.
    auto arrow = [this](int id) {
        // All four arrows start with the same bitmap, and OnInitDialog gives each its own
        // direction; the first bitmap only sets a size for the layout.
        auto* button = new wxBitmapButton(this, id, ResourceBitmap("UP"));
        // At least 15 pixels; GTK's button padding may need more.
        button->SetMinSize(AtLeast15(button));
        return button;
    };
    leftButton = arrow(ID_MAP_LEFT);
    upButton = arrow(ID_MAP_UP);
    downButton = arrow(ID_MAP_DOWN);
    rightButton = arrow(ID_MAP_RIGHT);
    zoomInButton = new wxButton(this, ID_MAP_ZOOM_IN, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    zoomOutButton = new wxButton(this, ID_MAP_ZOOM_OUT, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    zoomInButton->SetMinSize(AtLeast15(zoomInButton));
    zoomOutButton->SetMinSize(AtLeast15(zoomOutButton));

    mapPanel = new FlatMap(this);
    mapPanel->SetWindowStyle(mapPanel->GetWindowStyle() | wxBORDER_SUNKEN);
    mapPanel->SetMinSize(wxSize(kCanvasWidth, kCanvasHeight));

    const int saveWidth = MeasuredWidth(this, "xSave Contoursx", 90);
    saveImageButton = new wxButton(this, ID_MAP_SAVE_IMAGE, "Save Image");
    saveContoursButton = new wxButton(this, ID_MAP_SAVE_CONTOURS, "Save Contours");
    saveImageButton->SetMinSize(wxSize(saveWidth, -1));
    saveContoursButton->SetMinSize(wxSize(saveWidth, -1));
    // OK goes through OnOK. Cancel is left to the dialog's default handling, which Escape also
    // reaches through OnCharHook.
    okButton = new wxButton(this, wxID_OK);
    cancelButton = new wxButton(this, wxID_CANCEL);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(okButton);
    standard->AddButton(cancelButton);
    standard->Realize();

    zoomInButton->SetFont(BoldFont(zoomInButton->GetFont()));
    zoomOutButton->SetFont(BoldFont(zoomOutButton->GetFont()));
    satStatic->SetFont(BoldFont(satStatic->GetFont()));
    KeepFontInside(satStatic, GetFont());
    siteStatic->SetFont(BoldFont(siteStatic->GetFont()));
    KeepFontInside(siteStatic, GetFont());

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(satBox, 1, wxEXPAND | wxRIGHT, 10);
    boxes->Add(siteBox, 0, wxEXPAND);
    top->Add(boxes, 0, wxEXPAND | wxALL, 10);
    auto* panRow = new wxBoxSizer(wxHORIZONTAL);
    panRow->Add(leftButton, 0, wxALIGN_CENTER_VERTICAL);
    panRow->Add(upButton, 0, wxALIGN_CENTER_VERTICAL);
    panRow->Add(downButton, 0, wxALIGN_CENTER_VERTICAL);
    panRow->Add(rightButton, 0, wxALIGN_CENTER_VERTICAL);
    panRow->AddSpacer(20);
    panRow->Add(zoomInButton, 0, kCva, 5);
    panRow->Add(zoomOutButton, 0, kCva, 5);
    top->Add(panRow, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, 5);
    // The map is the only item with proportion 1, so any extra height the dialog gets goes to the
    // canvas.
    top->Add(mapPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(saveImageButton, 0, kCva, 5);
    buttons->Add(saveContoursButton, 0, kCva, 5);
    buttons->Add(standard, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    Layout();
    Fit();
    Centre(wxBOTH);
    // Fit has to run first: FitCanvas reads the canvas size that the fitted layout gave it.
    FitCanvas();
    SetIcon(ResourceIcon("programicon"));
    // Realised, GTK's fields and buttons take their full padding: fit the dialog again then.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // shownOnce_ limits this refit to the first showing, so later hides and shows keep the
        // size the user left.
        if (event.IsShown() && !shownOnce_)
        {
            shownOnce_ = true;
            RefitSizedFields(this);
            // The minimum goes back to the base size before refitting, so a width that FitCanvas
            // widened earlier is measured again rather than kept.
            mapPanel->SetMinSize(wxSize(kCanvasWidth, kCanvasHeight));
            GetSizer()->Fit(this);
            FitCanvas();
            Centre(wxBOTH);
        }
        event.Skip();
    });

    // Both buttons set the site, and OnMapClick tells them apart to zoom only on the right button.
    mapPanel->Bind(wxEVT_LEFT_DOWN, &GeoMapDlg::OnMapClick, this);
    mapPanel->Bind(wxEVT_RIGHT_DOWN, &GeoMapDlg::OnMapClick, this);
}

void GeoMapDlg::FitCanvas()
{
    // Boxes wider than the map (large fonts) widen the canvas: it keeps the map's proportions.
    const wxSize canvas = mapPanel->GetSize();
    // Only a canvas wider than the base grows. The minimum size keeps it from being narrower, so
    // there is no other case to handle.
    if (canvas.x > kCanvasWidth)
    {
        mapPanel->SetMinSize(wxSize(canvas.x, canvas.x * kCanvasHeight / kCanvasWidth));
        GetSizer()->Fit(this);
    }
}

GeoMapDlg::~GeoMapDlg()
{
    // The panel's borrowed pointer is cleared before the picture is deleted; notice_ belongs to
    // the dialog and goes with it.
    ReleaseHiresMap();
    delete notice_;
}

void GeoMapDlg::ReleaseHiresMap()
{
    // The panel points at the dialog's picture without owning it, so its pointer is cleared before
    // the delete and never dangles.
    if (mapPanel)
        mapPanel->hiresMap = nullptr;
    delete hiresMap;
    hiresMap = nullptr;
}

void GeoMapDlg::OnInitDialog(wxInitDialogEvent& event)
{
    leftButton->SetBitmap(ResourceBitmap("LEFT"));
    upButton->SetBitmap(ResourceBitmap("UP"));
    downButton->SetBitmap(ResourceBitmap("DOWN"));
    rightButton->SetBitmap(ResourceBitmap("RIGHT"));
    // The result strings are set before the transfer to the window that follows, since the field
    // validators read them from there.
    latText = wxString::Format("%8.4f", siteLat);
    lonText = wxString::Format("%9.4f", siteLon);
    azText = wxString::Format("%5.1f", PrintedAzimuth(azimuth, 1));
    elText = wxString::Format("%5.1f", elevation);
    // The dialog always opens unzoomed on the whole world, with no site change recorded, whatever
    // it showed last time.
    locationChanged = false;
    zoomed = false;
    ShowPanButtons(false);
    // Fields and check boxes take the member values before the buffer is made and the overlays are
    // drawn from those members.
    TransferDataToWindow();
    mapPanel->CreateBuffer();
    mapPanel->Show();
    mapPanel->SetZoom(zoomed, viewCentreLat, viewCentreLon);
    ShowPanButtons(zoomed);
    CalcPointing();
    DrawOverlays();
    event.Skip();
}

// Returns true when the satellite longitude was accepted. When it is refused, the field gets the
// kept value back and the result is false.
bool GeoMapDlg::TransferDataFromWindow()
{
    // A refused longitude is named once and the field shows the kept one again at once, so the
    // message box, giving the focus back, finds nothing more to refuse.
    if (ReportRefusedFields(
            TransferBoundFields(this, {{satLonCtrl, "Satellite longitude"}}, RefusedEntry::kPreviousKept)))
        return true;
    // The validator writes the kept satelliteLon back into the field, so the next transfer finds a
    // valid entry.
    satLonCtrl->GetValidator()->TransferToWindow();
    return false;
}

void GeoMapDlg::OnOK(wxCommandEvent& event)
{
    // A refused longitude keeps the dialog open on the kept one; otherwise the library copies
    // the fields in and ends the dialog. The refusal may have come an instant before, from
    // the focus that this press on OK took.
    const bool refusedJustNow = refusalPending_;
    refusalPending_ = false;
    if (TransferDataFromWindow() && !refusedJustNow)
        event.Skip();
}

void GeoMapDlg::OnMapClick(wxMouseEvent& event)
{
    locationChanged = true;
    const wxPoint at = event.GetPosition();
    // A click in the strip that the fitted map leaves free is taken to the map's edge: a site
    // must lie on the globe.
    siteLon = std::clamp(mapPanel->PixelToWorldX(at.x), std::max(-180.0, mapPanel->lonMin),
                         std::min(180.0, mapPanel->lonMax));
    // The bounds are where the visible map and the globe overlap. When zoomed with lonMin -20 and
    // lonMax 40, a click that maps to 50 gives 40; unzoomed, a -183 from the side strip gives
    // -180.
    siteLat = std::clamp(mapPanel->PixelToWorldY(at.y), std::max(-90.0, mapPanel->latMin),
                         std::min(90.0, mapPanel->latMax));
    // A site picked by clicking has no name.
    siteName.clear();
    if (event.RightDown())
    {
        // A right click zooms only when the picture loads. Otherwise the site still moves and the
        // view stays on the whole world.
        if (!hiresMap)
            LoadHiresMap();
        if (hiresMap)
        {
            // The first zoom centres the view on the clicked site. While already zoomed, a right
            // click moves only the site and leaves the view where it is.
            if (!zoomed)
            {
                viewCentreLat = siteLat;
                viewCentreLon = siteLon;
            }
            zoomed = true;
            mapPanel->SetZoom(zoomed, viewCentreLat, viewCentreLon);
            ShowPanButtons(zoomed);
        }
    }
    // The transfer picks up the satellite longitude and the check boxes, so CalcPointing works
    // from the current fields and not only from the new site.
    TransferDataFromWindow();
    CalcPointing();
    DrawOverlays();
    event.Skip();
}

void GeoMapDlg::OnZoomIn(wxCommandEvent&)
{
    if (!hiresMap)
        LoadHiresMap();
    if (!hiresMap)
    {
        // With no picture there is nothing to zoom into, so only the overlays are drawn again.
        DrawOverlays();
        return;
    }
    // As with a right click, the view centres on the current site only when entering zoom, so
    // zooming in again while zoomed keeps any panning.
    if (!zoomed)
    {
        viewCentreLat = siteLat;
        viewCentreLon = siteLon;
    }
    zoomed = true;
    mapPanel->SetZoom(zoomed, viewCentreLat, viewCentreLon);
    ShowPanButtons(zoomed);
    DrawOverlays();
}

void GeoMapDlg::OnZoomOut(wxCommandEvent&)
{
    // The view centre is left as it is, but the next zoom in centres on the site again, because
    // zoomed is then false.
    zoomed = false;
    ShowPanButtons(false);
    mapPanel->SetZoom(zoomed, viewCentreLat, viewCentreLon);
    DrawOverlays();
}

void GeoMapDlg::ShowView()
{
    // The picture is loaded again when the view is zoomed but the picture was released, for
    // example by OnClose.
    if (zoomed && !hiresMap)
        LoadHiresMap();
    mapPanel->SetZoom(zoomed, viewCentreLat, viewCentreLon);
    // Without the picture the view fell back to the whole world.
    ShowPanButtons(zoomed);
    DrawOverlays();
}

void GeoMapDlg::OnPanDown(wxCommandEvent&)
{
    // Clamped, not wrapped: a centre at -85 goes to -90, and further presses leave it there.
    viewCentreLat = std::max(-90.0, viewCentreLat - kPanStepDeg);
    ShowView();
}

void GeoMapDlg::OnPanUp(wxCommandEvent&)
{
    viewCentreLat = std::min(90.0, viewCentreLat + kPanStepDeg);
    ShowView();
}

void GeoMapDlg::OnPanLeft(wxCommandEvent&)
{
    // Longitude also stops at the edge, so from 175 a right press gives 180, and further presses
    // change nothing.
    viewCentreLon = std::max(-180.0, viewCentreLon - kPanStepDeg);
    ShowView();
}

void GeoMapDlg::OnPanRight(wxCommandEvent&)
{
    viewCentreLon = std::min(180.0, viewCentreLon + kPanStepDeg);
    ShowView();
}

void GeoMapDlg::OnRefresh(wxCommandEvent&)
{
    // The buffer is made again first so that it matches the canvas's current size before the
    // redraw.
    mapPanel->CreateBuffer();
    ShowView();
}

void GeoMapDlg::LoadHiresMap()
{
    // Any earlier picture is released first, so on every failure below hiresMap stays null, which
    // callers read as "cannot zoom".
    ReleaseHiresMap();
    if (!wxFileName::FileExists(hiresMapPath))
    {
        const wxString message = "Hires map not found, using lores map.";
        // A caller that installed notifyHook gets the message instead of a desktop notice.
        if (notifyHook)
        {
            notifyHook(message);
            return;
        }
        // Only one notice is kept at a time; the previous one is deleted here, and the destructor
        // deletes the last.
        delete notice_;
        notice_ = new wxNotificationMessage(wxGetApp().appName, message, nullptr, wxICON_INFORMATION);
        // Without a notification service the desktop shows nothing: the log carries it.
        if (!notice_->Show(wxNotificationMessage::Timeout_Auto))
            wxLogWarning("%s", message);
        return;
    }
    if (!mapPanel)
        return;
    // The JPEG handler is registered only on demand, the first time a map needs it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    auto* picture = new wxBitmap;
    bool loaded = false;
    loaded = GuardedLoad(hiresMapPath, [&] {
        // An unreadable file leaves the built-in map in place; the dialog says nothing of it. A
        // picture too big for the memory left is said, once the quiet scope has ended.
        wxLogNull quiet;
        return picture->LoadFile(hiresMapPath, wxBITMAP_TYPE_JPEG) && picture->IsOk();
    });
    if (!loaded)
    {
        // Until it loads, the picture belongs only to this function, so a failed or thrown load
        // frees it here.
        delete picture;
        return;
    }
    hiresMap = picture;
    // The dialog owns the picture and the panel only borrows it; ReleaseHiresMap undoes both
    // together.
    mapPanel->hiresMap = hiresMap;
}

void GeoMapDlg::ShowPanButtons(bool show)
{
    leftButton->Show(show);
    upButton->Show(show);
    downButton->Show(show);
    rightButton->Show(show);
    // Layout runs again so the pan row closes or opens the space that the hidden or shown arrows
    // take.
    Layout();
}

void GeoMapDlg::OnCheckBox(wxCommandEvent&)
{
    // The transfer copies the check boxes into showGrid and the contour flags before the pointing
    // and overlays use them.
    TransferDataFromWindow();
    CalcPointing();
    DrawOverlays();
}

void GeoMapDlg::TransferBeforeOK()
{
    // The flag is set only on a fresh refusal, so several focus changes in one burst schedule a
    // single clear.
    if (TransferDataFromWindow() || refusalPending_)
        return;
    refusalPending_ = true;
    // The clear runs after the events already queued, so an OK press caused by the same focus
    // change still sees the refusal, while a later press does not.
    CallAfter([this] { refusalPending_ = false; });
}

void GeoMapDlg::OnChildFocus(wxChildFocusEvent& event)
{
    // Every focus move inside the dialog checks the longitude and redraws, so the map follows each
    // edit as soon as the field is left.
    TransferBeforeOK();
    CalcPointing();
    DrawOverlays();
    event.Skip();
}

void GeoMapDlg::OnClose(wxCloseEvent& event)
{
    ReleaseHiresMap();
    event.Skip();
}

void GeoMapDlg::OnCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        TransferBeforeOK();
        CalcPointing();
        DrawOverlays();
        // Skipping lets Enter go on to the default button once the field has been checked.
        event.Skip();
        return;
    case WXK_ESCAPE:
        // Escape is posted as a Cancel button press, so it ends the dialog the same way the button
        // does.
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    case WXK_F1:
        // F1 is handed to the parent as a context-help command; a dialog with no parent does
        // nothing with it.
        if (wxWindow* parent = GetParent())
            wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        return;
    default:
        event.Skip();
    }
}
