// The GEO-arc window's view options dialog (its pages, enabling rules, help and keys) and the
// exchange of settings between the dialog and the window.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "OptionsDlg.h"
#include "ScreenReaderSupport.h"
#include "PlotPanel.h"
#include "StandardPalette.h"

namespace
{
// A click as the control itself sends it.
void Click(wxWindow* control, wxEventType type, bool value = true)
{
    if (auto* check = dynamic_cast<wxCheckBox*>(control))
        check->SetValue(value);
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        radio->SetValue(true);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

bool EnabledNow(OptionsDlg& dialog, wxWindow* control)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return control->IsEnabled();
}

class OptionsTest : public MainFrameTest
{
protected:
    GeoArcDlg* MakeWindow()
    {
        MakeFrame(false);
        auto* arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
        arc->panel->SetSize(800, 500);
        arc->panel->CreateBuffer();
        return arc;
    }
    // Runs the options command; act works in the open dialog and returns how to end it.
    void RunOptions(GeoArcDlg* arc, const std::function<int(OptionsDlg&)>& act)
    {
        WhenModal answer([&](wxDialog& dialog) {
            auto& options = dynamic_cast<OptionsDlg&>(dialog);
            PressButton(options, act(options));
        });
        wxCommandEvent command(wxEVT_MENU, ID_GEO_OPTIONS);
        arc->GetEventHandler()->ProcessEvent(command);
        EXPECT_TRUE(answer.Fired());
    }
};
} // namespace

TEST_F(OptionsTest, SixPagesTheirEnablingRulesAndScreenshots)
{
    MakeFrame(false);
    OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
    ASSERT_EQ(dialog.notebook->GetPageCount(), 6u);
    const char* titles[] = {"Title & Scale", "Background", "Fonts", "Satellite Labels", "Obstructions", "Colours"};
    for (size_t page = 0; page < 6; ++page)
        EXPECT_EQ(dialog.notebook->GetPageText(page), titles[page]);
    EXPECT_EQ(dialog.notebook->GetSelection(), 1); // added as the selected page

    dialog.title = "MY TITLE";
    dialog.backType = 1;
    dialog.labelsFromFile = true;
    dialog.useLabelFilter = false;
    dialog.showHorizon = false;
    dialog.showLimits = false;
    dialog.fontTitle = wxFont(wxFontInfo(14).Bold());
    dialog.fontHorLab = wxFont(wxFontInfo(8));
    struct Seen
    {
        bool fileField, browse, gradient, topSwatch; // with the sky picture
        bool gradientOn, fileOff;                    // with the gradient
        bool imageFileOn;                            // with an image file
        bool filterCheckOn, filterFieldOff, filterFieldOn, filterCheckOff;
        bool horizonOff, horizonOn, limitsOff, limitsOn;
        wxColour fontBack, horLabBack, numText;
    } seen{};
    dialog.colourBackTop = wxColour(10, 20, 200);
    dialog.colourNum = wxColour(200, 0, 0);
    WhenModal act([&](wxDialog&) {
        seen.fileField = EnabledNow(dialog, dialog.backFileField);
        seen.browse = EnabledNow(dialog, dialog.backBrowse);
        seen.gradient = EnabledNow(dialog, dialog.topButton);
        seen.topSwatch = EnabledNow(dialog, dialog.topSwatch);
        Click(dialog.typeRadios[3], wxEVT_RADIOBUTTON);
        seen.gradientOn = dialog.backType == 3 && EnabledNow(dialog, dialog.bottomButton) &&
                          EnabledNow(dialog, dialog.bottomSwatch);
        seen.fileOff = !EnabledNow(dialog, dialog.backFileField);
        SaveWindowPicture(dialog, "GeoArcOptionsBackground.png");
        Click(dialog.typeRadios[2], wxEVT_RADIOBUTTON);
        seen.imageFileOn = dialog.backType == 2 && EnabledNow(dialog, dialog.backBrowse) &&
                           !EnabledNow(dialog, dialog.topButton);
        Click(dialog.typeRadios[3], wxEVT_RADIOBUTTON);

        // Entering the fonts page shows the samples on the gradient's top colour.
        dialog.notebook->SetSelection(OptionsDlg::kFontsPage);
        wxTheApp->Yield(true);
        seen.fontBack = dialog.fontSamples[0]->GetBackgroundColour();
        seen.horLabBack = dialog.fontSamples[6]->GetBackgroundColour();
        seen.numText = dialog.fontSamples[4]->GetForegroundColour();
        SaveWindowPicture(dialog, "GeoArcOptionsFonts.png");

        dialog.notebook->SetSelection(OptionsDlg::kLabelsPage);
        seen.filterCheckOn = EnabledNow(dialog, dialog.filterCheck);
        seen.filterFieldOff = !EnabledNow(dialog, dialog.filterField);
        Click(dialog.filterCheck, wxEVT_CHECKBOX, true);
        seen.filterFieldOn = EnabledNow(dialog, dialog.filterField);
        Click(dialog.labelsFileCheck, wxEVT_CHECKBOX, false);
        seen.filterCheckOff = !EnabledNow(dialog, dialog.filterCheck) && !EnabledNow(dialog, dialog.filterField) &&
                              !EnabledNow(dialog, dialog.labelBrowse);
        Click(dialog.labelsFileCheck, wxEVT_CHECKBOX, true);
        SaveWindowPicture(dialog, "GeoArcOptionsLabels.png");

        dialog.notebook->SetSelection(OptionsDlg::kObstructionsPage);
        seen.horizonOff = !EnabledNow(dialog, dialog.horizonBrowse) && !EnabledNow(dialog, dialog.horizonTopCheck) &&
                          !EnabledNow(dialog, dialog.horizonLabelsCheck);
        Click(dialog.horizonCheck, wxEVT_CHECKBOX, true);
        seen.horizonOn = EnabledNow(dialog, dialog.horizonFileField) && EnabledNow(dialog, dialog.horizonTopCheck);
        seen.limitsOff = !EnabledNow(dialog, dialog.limitFields[0]) && !EnabledNow(dialog, dialog.limitLabels[3]);
        Click(dialog.limitsCheck, wxEVT_CHECKBOX, true);
        seen.limitsOn = EnabledNow(dialog, dialog.limitFields[3]) && EnabledNow(dialog, dialog.limitLabels[1]);
        SaveWindowPicture(dialog, "GeoArcOptionsObstructions.png");

        dialog.notebook->SetSelection(OptionsDlg::kColoursPage);
        wxTheApp->Yield(true);
        SaveWindowPicture(dialog, "GeoArcOptionsColours.png");
        dialog.notebook->SetSelection(OptionsDlg::kTitleScalePage);
        wxTheApp->Yield(true);
        SaveWindowPicture(dialog, "GeoArcOptionsTitleScale.png");
        PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(seen.fileField == false && seen.browse == false && seen.gradient == false && seen.topSwatch == false);
    EXPECT_TRUE(seen.gradientOn);
    EXPECT_TRUE(seen.fileOff);
    EXPECT_TRUE(seen.imageFileOn);
    EXPECT_EQ(seen.fontBack, wxColour(10, 20, 200));
    EXPECT_EQ(seen.horLabBack, StandardPalette[16]);
    EXPECT_EQ(seen.numText, wxColour(200, 0, 0));
    EXPECT_TRUE(seen.filterCheckOn);
    EXPECT_TRUE(seen.filterFieldOff);
    EXPECT_TRUE(seen.filterFieldOn);
    EXPECT_TRUE(seen.filterCheckOff);
    EXPECT_TRUE(seen.horizonOff);
    EXPECT_TRUE(seen.horizonOn);
    EXPECT_TRUE(seen.limitsOff);
    EXPECT_TRUE(seen.limitsOn);
    // The members followed the controls; the axis fields were not touched.
    EXPECT_EQ(dialog.title, "MY TITLE");
    EXPECT_EQ(dialog.backType, 3);
    EXPECT_TRUE(dialog.useLabelFilter);
    EXPECT_TRUE(dialog.showHorizon);
    EXPECT_TRUE(dialog.showLimits);
    EXPECT_FALSE(dialog.scaleChanged);
}

// A pasted title may hold line ends, which the field shows; the plot takes it as a file reader
// takes a label, one line.
TEST_F(OptionsTest, LineEndsInTheTitleAreTakenAsAFileReaderTakesThem)
{
    GeoArcDlg* arc = MakeWindow();
    RunOptions(arc, [&](OptionsDlg& options) {
        options.titleField->ChangeValue(wxString::FromUTF8("\nARC\u2028OVER\vSYDNEY\r\n"));
        return wxID_OK;
    });
    EXPECT_EQ(arc->title, "ARC OVER SYDNEY");
    EXPECT_EQ(arc->arcCalc.title, "ARC OVER SYDNEY");
}

TEST_F(OptionsTest, ScaleChangedOnlyWhenALimitDiffersFromTheShownOne)
{
    MakeFrame(false);
    struct Case
    {
        const char* field; // which field gets the text
        const char* text;
        bool changed;
    } cases[] = {
        {"elMax", "60", true},
        {"azMin", "-95.5", true},
        {"elMax", "90", false}, // the shown value typed back
    };
    for (const Case& c : cases)
    {
        OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
        dialog.azMin = -100;
        dialog.elMax = 90;
        WhenModal act([&](wxDialog&) {
            wxTextCtrl* field = wxString(c.field) == "elMax" ? dialog.elMaxField : dialog.azMinField;
            field->ChangeValue("12");
            field->ChangeValue(c.text);
            PressButton(dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK) << c.text;
        EXPECT_EQ(dialog.scaleChanged, c.changed) << c.text;
    }

    // An elevation limit outside 0..90 keeps the dialog open; Escape then cancels it.
    OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
    bool stayed = false;
    WhenModal act([&](wxDialog&) {
        dialog.elMaxField->ChangeValue("100");
        // OK would show the validator's refusal in a message box; the refusal itself is asked.
        stayed = !dialog.elMaxField->GetValidator()->TransferFromWindow() && dialog.elMax == 90;
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        dialog.GetEventHandler()->ProcessEvent(escape);
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayed);
}

TEST_F(OptionsTest, HelpFromEachPageOpensTopicEighteenPlusThePage)
{
    MakeFrame(false);
    std::vector<long> topics;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == wxID_HELP_CONTEXT)
            topics.push_back(event.GetExtraLong());
        else
            event.Skip();
    });
    auto* arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
    // Help button on the first page, F1 on the fourth and on the last.
    arc->optionsPage = 0;
    WhenModal act([&](wxDialog& dialog) {
        auto& options = dynamic_cast<OptionsDlg&>(dialog);
        options.GetEventHandler()->ProcessEvent(*wxCommandEvent(wxEVT_BUTTON, wxID_HELP).Clone());
        for (int page : {3, 5})
        {
            options.notebook->SetSelection(page);
            wxKeyEvent f1(wxEVT_CHAR_HOOK);
            f1.m_keyCode = WXK_F1;
            options.GetEventHandler()->ProcessEvent(f1);
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessPendingEvents();
        PressButton(options, wxID_CANCEL);
    });
    wxCommandEvent command(wxEVT_MENU, ID_GEO_OPTIONS);
    arc->GetEventHandler()->ProcessEvent(command);
    ProcessQueuedEvents();
    EXPECT_EQ(topics, (std::vector<long>{18, 21, 23}));
    EXPECT_EQ(arc->helpTopic, 15);
    // Cancel keeps the page the window had.
    EXPECT_EQ(arc->optionsPage, 0);
}

TEST_F(OptionsTest, ExchangeTakesEverythingBackAfterOkAndNothingAfterCancel)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    // The window's settings go into the dialog.
    arc->title = "GEOSTATIONARY ARC VISIBLE FROM EARTH STATION";
    arc->arcCalc.title = "SHOWN TITLE";
    arc->labelFilter = "opt";
    arc->colourBackPolar = wxColour(1, 2, 3);
    arc->fullSky = true;
    arc->optionsPage = 4;
    OptionsDlg* seenIn = nullptr;
    wxString titleIn;
    bool filterIn = false;
    wxColour backIn;
    int pageIn = -1;
    // Label file: two satellites, one of which matches the filter.
    ASSERT_TRUE(WriteWholeFile(home.File("labels.txt"), "156.0 OPTUS D3\n160.0 Optus D1\n164.0 OTHER\n"));
    ASSERT_TRUE(WriteWholeFile(home.File("horizon.txt"), "0 5 North\n90 10\n180 3 South\n270 8\n"));
    wxImage green(8, 8);
    green.SetRGB(wxRect(0, 0, 8, 8), 0, 200, 0);
    ASSERT_TRUE(green.SaveFile(home.File("green.png"), wxBITMAP_TYPE_PNG));
    wxFont chosen(wxFontInfo(wxSize(0, 30)).FaceName("Liberation Serif"));
    RunOptions(arc, [&](OptionsDlg& options) {
        seenIn = &options;
        titleIn = options.title;
        filterIn = options.useLabelFilter;
        backIn = options.colourBack;
        pageIn = options.notebook->GetSelection();
        // Reversed elevation limits, typed in.
        options.elMinField->ChangeValue("60");
        options.elMaxField->ChangeValue("10");
        options.titleField->ChangeValue("NEW TITLE");
        options.labelsFileCheck->SetValue(true);
        options.labelFile = home.File("labels.txt");
        options.labelFileField->ChangeValue(options.labelFile);
        options.filterField->ChangeValue("OPTUS");
        options.horizonFile = home.File("horizon.txt");
        options.horizonFileField->ChangeValue(options.horizonFile);
        options.horizonCheck->SetValue(true);
        options.horizonLabelsCheck->SetValue(true);
        options.limitsCheck->SetValue(true);
        options.limitFields[0]->ChangeValue("100");
        options.limitFields[1]->ChangeValue("80");
        options.limitFields[2]->ChangeValue("200");
        options.limitFields[3]->ChangeValue("5");
        options.labels180Radio->SetValue(true);
        options.fullArcCheck->SetValue(false);
        Click(options.typeRadios[2], wxEVT_RADIOBUTTON);
        options.backFilename = home.File("green.png");
        options.backFileField->ChangeValue(options.backFilename);
        // A font confirmed in the font dialog, and a colour from the colour dialog.
        options.fontTitle = chosen;
        options.fontsChanged = true;
        options.colourArc = wxColour(0, 0, 255);
        options.colourBack = wxColour(9, 9, 9);
        options.notebook->SetSelection(2);
        return wxID_OK;
    });
    EXPECT_EQ(titleIn, "SHOWN TITLE");
    EXPECT_TRUE(filterIn);
    EXPECT_EQ(backIn, wxColour(1, 2, 3));
    EXPECT_EQ(pageIn, 4);

    EXPECT_EQ(arc->title, "NEW TITLE");
    EXPECT_EQ(arc->arcCalc.title, "NEW TITLE");
    EXPECT_EQ(arc->elMin, 10);
    EXPECT_EQ(arc->elMax, 60);
    EXPECT_EQ(arc->labelFilter, "optus");
    ASSERT_EQ(arc->labelSats.size(), 2u);
    EXPECT_TRUE(arc->labelsFromFile);
    EXPECT_TRUE(arc->showHorizon);
    EXPECT_TRUE(arc->showHorizonLabels);
    EXPECT_EQ(arc->horizon.size(), 4u);
    EXPECT_TRUE(arc->showLimits);
    EXPECT_EQ(arc->limitAzFrom, 100);
    EXPECT_EQ(arc->limitElMax, 80);
    EXPECT_EQ(arc->limitAzTo, 200);
    EXPECT_EQ(arc->limitElMin, 5);
    EXPECT_TRUE(arc->labels180);
    EXPECT_TRUE(arc->hideFullArc);
    EXPECT_EQ(arc->backType, 2);
    EXPECT_NE(arc->backBitmap, nullptr);
    EXPECT_EQ(arc->colourArc, wxColour(0, 0, 255));
    // Full-sky mode edits the full-sky background only.
    EXPECT_EQ(arc->colourBackPolar, wxColour(9, 9, 9));
    EXPECT_NE(arc->colourBack, wxColour(9, 9, 9));
    // The chosen font keeps its 30 pixels at this canvas height: 30 x 50 / 499.
    EXPECT_NEAR(arc->fhTitle, 30 * 50.0 / arc->panel->bufferMaxY, 0.5);
    EXPECT_EQ(arc->fontTitle.GetFaceName(), "Liberation Serif");
    EXPECT_EQ(arc->optionsPage, 2);
    EXPECT_EQ(arc->helpTopic, 15);
    arc->panel->SaveImage(PickerArtefactPath("GeoArcAfterOptions.png"));

    // Background kinds: none, sky and gradient are taken as chosen (the image file is dropped);
    // an image kind without a file falls back to the sky picture.
    for (int kind : {0, 1, 3, 2})
    {
        RunOptions(arc, [&](OptionsDlg& options) {
            Click(options.typeRadios[kind], wxEVT_RADIOBUTTON);
            options.backFilename.clear();
            options.backFileField->ChangeValue(wxString());
            return wxID_OK;
        });
        EXPECT_EQ(arc->backType, kind == 2 ? 1 : kind) << kind;
        EXPECT_TRUE(arc->backFilename.empty()) << kind;
        EXPECT_EQ(arc->backBitmap, nullptr) << kind;
    }

    // Limits off: the window keeps its old limit values. Labels off: the label list is dropped.
    RunOptions(arc, [&](OptionsDlg& options) {
        options.limitsCheck->SetValue(false);
        options.limitFields[0]->ChangeValue("1");
        options.labelsFileCheck->SetValue(false);
        options.horizonCheck->SetValue(false);
        return wxID_OK;
    });
    EXPECT_FALSE(arc->showLimits);
    EXPECT_EQ(arc->limitAzFrom, 100);
    EXPECT_FALSE(arc->labelsFromFile);
    EXPECT_TRUE(arc->labelFile.empty());
    EXPECT_TRUE(arc->labelList.entries.empty());
    EXPECT_FALSE(arc->showHorizon);
    EXPECT_TRUE(arc->horizonFile.empty());

    // Cancel leaves everything as it was.
    RunOptions(arc, [&](OptionsDlg& options) {
        options.titleField->ChangeValue("IGNORED");
        options.notebook->SetSelection(5);
        return wxID_CANCEL;
    });
    EXPECT_EQ(arc->title, "NEW TITLE");
    EXPECT_EQ(arc->optionsPage, 2);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
}

// "Horizon Masks Satellite Locations" is the user's choice whether or not a horizon is shown
// at the moment: an OK without a horizon keeps it, so a horizon added later masks as chosen.
TEST_F(OptionsTest, HorizonMasksChoiceOutlivesOptionsWithoutAHorizon)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    ASSERT_TRUE(WriteWholeFile(home.File("horizon.txt"), "0 5\n90 10\n180 3\n270 8\n"));
    ASSERT_TRUE(arc->horizonOnTop); // the window's default
    enum class Act
    {
        kNothing,
        kAddHorizon,
        kRemoveHorizon,
        kUntickMasks
    };
    const struct Step
    {
        const char* what;
        Act act;
        bool boxShown, masksAfter;
    } steps[] = {
        {"OK without a horizon", Act::kNothing, true, true},
        {"a horizon added later", Act::kAddHorizon, true, true},
        {"masking turned off over the horizon", Act::kUntickMasks, true, false},
        {"the horizon taken away", Act::kRemoveHorizon, false, false},
        {"OK again without a horizon", Act::kNothing, false, false},
        {"the horizon added again", Act::kAddHorizon, false, false},
    };
    for (const Step& step : steps)
    {
        bool boxShown = !step.boxShown;
        RunOptions(arc, [&](OptionsDlg& options) {
            boxShown = options.horizonTopCheck->GetValue();
            switch (step.act)
            {
            case Act::kAddHorizon:
                options.horizonFile = home.File("horizon.txt");
                options.horizonFileField->ChangeValue(options.horizonFile);
                Click(options.horizonCheck, wxEVT_CHECKBOX, true);
                break;
            case Act::kRemoveHorizon:
                Click(options.horizonCheck, wxEVT_CHECKBOX, false);
                break;
            case Act::kUntickMasks:
                Click(options.horizonTopCheck, wxEVT_CHECKBOX, false);
                break;
            case Act::kNothing:
                break;
            }
            return wxID_OK;
        });
        EXPECT_EQ(boxShown, step.boxShown) << step.what;
        EXPECT_EQ(arc->horizonOnTop, step.masksAfter) << step.what;
    }
    EXPECT_TRUE(arc->showHorizon);
    EXPECT_EQ(arc->horizon.size(), 4u);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
}

// A horizon file that gives no point is said so in the words of the other readers, and the
// horizon drawn before stays, with its file named under the plot.
TEST_F(OptionsTest, ARefusedHorizonFileKeepsTheHorizonShownBefore)
{
    GeoArcDlg* arc = MakeWindow();
    const wxString good = home.File("horizon.txt");
    ASSERT_TRUE(WriteWholeFile(good, "0 5\n90 10\n180 3\n270 8\n"));
    const wxString fifo = home.File("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    const wxString empty = home.File("empty.txt");
    ASSERT_TRUE(WriteWholeFile(empty, ""));
    const wxString comments = home.File("comments.txt");
    ASSERT_TRUE(WriteWholeFile(comments, "// survey to follow\n"));
    const wxString noPoints = "\nA horizon file holds an azimuth and an elevation a line.";
    const struct Row
    {
        const char* name;
        wxString path, message;
    } rows[] = {
        {"a FIFO", fifo, "Error - Not a regular file (a device, a pipe or a socket):\n" + fifo},
        {"an empty file", empty, "No points found in file:\n" + empty + noPoints},
        {"comments only", comments, "No points found in file:\n" + comments + noPoints},
        {"a missing file", home.File("none.txt"), "Error - File not found:\n" + home.File("none.txt")},
    };
    const auto choose = [&](const wxString& path) {
        RunOptions(arc, [&](OptionsDlg& options) {
            options.horizonFile = path;
            options.horizonFileField->ChangeValue(path);
            Click(options.horizonCheck, wxEVT_CHECKBOX, true);
            return wxID_OK;
        });
    };
    for (const bool before : {false, true})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + (before ? " over a horizon" : " without a horizon before"));
            {
                LogCapture quiet;
                if (before)
                    choose(good);
                else
                    RunOptions(arc, [&](OptionsDlg& options) {
                        Click(options.horizonCheck, wxEVT_CHECKBOX, false);
                        return wxID_OK;
                    });
            }
            LogCapture log;
            choose(row.path);
            EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_EQ(log.AllText().Trim(), row.message);
            EXPECT_EQ(arc->showHorizon, before);
            EXPECT_EQ(arc->horizonFile, before ? good : wxString());
            EXPECT_EQ(arc->horizon.size(), before ? 4u : 0u);
        }
}

// Antenna elevation limits given the wrong way round are swapped, as the axis limits are; the
// azimuth limits keep their order, which says which way the mount turns.
TEST_F(OptionsTest, AntennaElevationLimitsGivenReversedAreSwapped)
{
    GeoArcDlg* arc = MakeWindow();
    const struct Row
    {
        const char* name;
        const char *lower, *upper;
        double wantLower, wantUpper;
    } rows[] = {
        {"reversed", "60", "10", 10, 60},
        {"in order", "10", "60", 10, 60},
        {"equal: no limit", "30", "30", 30, 30},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        RunOptions(arc, [&](OptionsDlg& options) {
            Click(options.limitsCheck, wxEVT_CHECKBOX, true);
            options.limitFields[0]->ChangeValue("300");
            options.limitFields[1]->ChangeValue(row.upper);
            options.limitFields[2]->ChangeValue("60");
            options.limitFields[3]->ChangeValue(row.lower);
            return wxID_OK;
        });
        EXPECT_TRUE(arc->showLimits);
        EXPECT_EQ(arc->limitElMin, row.wantLower);
        EXPECT_EQ(arc->limitElMax, row.wantUpper);
        EXPECT_EQ(arc->limitAzFrom, 300);
        EXPECT_EQ(arc->limitAzTo, 60);
        EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
    }
}

TEST_F(OptionsTest, ElevationLimitsOrderedAndClampedAndLabelsCommandOpensTheLabelPage)
{
    struct Case
    {
        double low, high, wantLow, wantHigh;
    } cases[] = {
        {-5, 100, 0, 90}, {100, -5, 0, 90}, {30, 30, 0, 90}, {60, 10, 10, 60}, {5, 45, 5, 45}, {95, 120, 0, 90},
    };
    for (const Case& c : cases)
    {
        double low = c.low, high = c.high;
        GeoArcDlg::OrderElevationLimits(low, high);
        EXPECT_EQ(low, c.wantLow) << c.low << " " << c.high;
        EXPECT_EQ(high, c.wantHigh) << c.low << " " << c.high;
    }

    GeoArcDlg* arc = MakeWindow();
    arc->optionsPage = OptionsDlg::kObstructionsPage; // the page of the last OK
    int pageShown = -1;
    WhenModal act([&](wxDialog& dialog) {
        pageShown = dynamic_cast<OptionsDlg&>(dialog).notebook->GetSelection();
        PressButton(dialog, wxID_CANCEL);
    });
    wxCommandEvent labels(wxEVT_MENU, ID_GEO_LABELS_FROM_FILE);
    arc->GetEventHandler()->ProcessEvent(labels);
    for (int i = 0; i < 50 && !act.Fired(); ++i)
    {
        ProcessQueuedEvents();
        wxMilliSleep(10);
    }
    EXPECT_EQ(pageShown, 3);
    // Cancelled there, Options opens again at the page of the last OK.
    RunOptions(arc, [&](OptionsDlg& options) {
        pageShown = options.notebook->GetSelection();
        return wxID_CANCEL;
    });
    EXPECT_EQ(pageShown, OptionsDlg::kObstructionsPage);
    EXPECT_EQ(arc->optionsPage, OptionsDlg::kObstructionsPage);
}

TEST_F(OptionsTest, PlotSwitchRestoresFittedAxesOnlyAndKeepsEnteredOnes)
{
    GeoArcDlg* arc = MakeWindow();
    arc->siteLat = -34;
    arc->siteLon = 151;
    arc->SetDefaultAxes();
    auto send = [&](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        arc->GetEventHandler()->ProcessEvent(command);
    };
    // Fitted to a track: the switch restores the defaults, switching back keeps them.
    arc->azMin = 150;
    arc->azMax = 152;
    arc->axesFitted = true;
    send(ID_GEO_FULL_SKY_PLOT);
    EXPECT_TRUE(arc->fullSky);
    EXPECT_EQ(arc->azMin, -100);
    EXPECT_FALSE(arc->axesFitted);
    arc->panel->SaveImage(PickerArtefactPath("GeoArcFullSkyCommand.png"));
    // Entered in the options: they survive a switch.
    arc->azMin = -60;
    send(ID_GEO_STANDARD_PLOT);
    EXPECT_FALSE(arc->fullSky);
    EXPECT_EQ(arc->azMin, -60);
    EXPECT_TRUE(arc->GetMenuBar()->IsChecked(ID_GEO_STANDARD_PLOT));
}

// As a user meets it: the main window's "GEO Arc", then View > "Options ..." over the plot,
// a wrong number typed into an axis field (refused, the dialog stays), then OK.
TEST_F(OptionsTest, OptionsOverTheOpenWindowFromTheMainWindow)
{
    MakeFrame();
    bool refused = false, stayed = false;
    double elMaxAfter = -1;
    wxTheApp->CallAfter([&] {
        GeoArcDlg* arc = frame->geoArcWindow;
        for (int i = 0; i < 5; ++i)
        {
            ProcessQueuedEvents();
            wxMilliSleep(20);
        }
        SaveWindowPicture(*arc, "GeoArcWindowBeforeOptions.png", PictureArea::kScreen);
        WhenModal act([&](wxDialog& dialog) {
            auto& options = dynamic_cast<OptionsDlg&>(dialog);
            options.notebook->SetSelection(OptionsDlg::kTitleScalePage);
            options.elMaxField->ChangeValue("9O");
            refused = !options.elMaxField->GetValidator()->TransferFromWindow();
            stayed = options.IsModal();
            options.elMaxField->ChangeValue("45");
            for (int i = 0; i < 60; ++i)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(15);
            }
            SaveWindowPicture(dialog, "GeoArcWindowWithOptions.png", PictureArea::kScreen);
            PressButton(options, wxID_OK);
        });
        wxCommandEvent command(wxEVT_MENU, ID_GEO_OPTIONS);
        arc->GetEventHandler()->ProcessEvent(command);
        elMaxAfter = arc->elMax;
        arc->Close();
    });
    wxCommandEvent open(wxEVT_MENU, ID_TOOLS_GEO_ARC);
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(elMaxAfter, 45);
}

// The view options dialog's six tabs, closed with a screen reader listening, wrote
// "Gtk-CRITICAL gtk_notebook_get_tab_label" as the main window's tabs did.
TEST_F(OptionsTest, ClosingWithAScreenReaderListeningIsQuiet)
{
    MakeFrame(false);
    auto* dialog = new OptionsDlg(frame, wxID_ANY, "GEOArc View Options");
    ASSERT_TRUE(ListenToTabNames(*dialog->notebook));
    dialog->Destroy();
    ProcessQueuedEvents();
    // A critical fails this test through the test program's log handler.
}

// Azimuth limits typed in the wrong order are swapped, as the elevation limits are; equal ones
// give the axis the window chooses for the site. Either way the arc is drawn.
TEST_F(OptionsTest, AzimuthLimitsReversedOrEqualAreOrderedAndTheArcDrawn)
{
    GeoArcDlg* arc = MakeWindow();
    struct Case
    {
        const char* name;
        double siteLat, siteLon;
        const char *left, *right;
        double wantLeft, wantRight;
    } cases[] = {
        {"reversed at Sydney", -34, 151, "100", "-100", -100, 100},
        {"reversed, narrower", -34, 151, "50", "-50", -50, 50},
        {"equal at Sydney: its own axis", -34, 151, "10", "10", -100, 100},
        {"equal at a northern site: its own axis", 40, 20, "200", "200", 80, 280},
        {"in order, taken as typed", -34, 151, "-60", "60", -60, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        arc->siteLat = c.siteLat;
        arc->siteLon = c.siteLon;
        arc->Recompute();
        LogCapture log;
        RunOptions(arc, [&](OptionsDlg& options) {
            options.azMinField->ChangeValue(c.left);
            options.azMaxField->ChangeValue(c.right);
            return wxID_OK;
        });
        EXPECT_EQ(arc->azMin, c.wantLeft);
        EXPECT_EQ(arc->azMax, c.wantRight);
        EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
        // The arc's red where the window has drawn it: some 900 pixels and more on this canvas,
        // where the north marks alone give under a hundred.
        arc->panel->memoryDC->SelectObject(wxNullBitmap);
        const wxImage picture = arc->panel->bitmap->ConvertToImage();
        arc->panel->memoryDC->SelectObject(*arc->panel->bitmap);
        int red = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                red += picture.GetRed(x, y) > 180 && picture.GetGreen(x, y) < 110 && picture.GetBlue(x, y) < 110;
        EXPECT_GT(red, 400);
    }
}

// A number field refused on OK is named, whichever page it is on, and the dialog stays open.
TEST_F(OptionsTest, RefusedEntriesAreNamedOnOK)
{
    MakeFrame(false);
    struct Case
    {
        std::function<wxTextCtrl*(OptionsDlg&)> field;
        const char* text;
        const char* message;
    } cases[] = {
        {[](OptionsDlg& d) { return d.azMinField; }, "nan", "Az Left Limit: \"nan\" is not a number."},
        {[](OptionsDlg& d) { return d.azMinField; }, "1e5", "Az Left Limit: \"1e5\" is not a number."},
        {[](OptionsDlg& d) { return d.azMaxField; }, "", "Az Right Limit: \"\" is not a number."},
        {[](OptionsDlg& d) { return d.elMinField; }, "91", "El Lower Limit: \"91\" is not a number from 0 to 90."},
        {[](OptionsDlg& d) { return d.elMaxField; }, "-5", "El Upper Limit: \"-5\" is not a number from 0 to 90."},
        {[](OptionsDlg& d) { return d.limitFields[0]; }, "nan", "Antenna Az Left Limit: \"nan\" is not a number."},
        {[](OptionsDlg& d) { return d.limitFields[3]; }, "x", "Antenna El Lower Limit: \"x\" is not a number."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
        dialog.showLimits = true;
        std::vector<LogCapture::Entry> said;
        bool stayed = false;
        WhenModal act([&](wxDialog&) {
            c.field(dialog)->ChangeValue(c.text);
            {
                LogCapture log;
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog.GetEventHandler()->ProcessEvent(ok);
                ProcessQueuedEvents();
                said = log.entries;
            }
            stayed = dialog.IsModal();
            PressButton(dialog, wxID_CANCEL);
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(stayed);
        // A failed count ends this row only: the later rows still report.
        EXPECT_EQ(said.size(), 1u);
        if (said.empty())
            continue;
        EXPECT_EQ(said[0].level, wxLOG_Error);
        EXPECT_EQ(said[0].text, c.message);
    }
}

// Choosing a file shows the file and leaves every other field as typed: an emptied limit used to
// come back silently from the member, and a limit typed after it was lost. OK then names it.
TEST_F(OptionsTest, ChoosingAFileKeepsTheOtherEntriesAsTyped)
{
    MakeFrame(false);
    struct Case
    {
        const char* name;
        int browse;
        std::function<wxTextCtrl*(OptionsDlg&)> file;
    } cases[] = {
        {"background picture", ID_OPT_BACK_BROWSE, [](OptionsDlg& d) { return d.backFileField; }},
        {"satellite labels", ID_OPT_LABEL_BROWSE, [](OptionsDlg& d) { return d.labelFileField; }},
        {"horizon", ID_OPT_HORIZON_BROWSE, [](OptionsDlg& d) { return d.horizonFileField; }},
    };
    const wxString chosen = home.File("chosen.txt");
    SetFileDialogAnswer([&](const wxString&) { return chosen; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
        wxString leftShown, upperShown, fileShown;
        std::vector<LogCapture::Entry> said;
        bool stayed = false;
        WhenModal act([&](wxDialog&) {
            dialog.azMinField->ChangeValue("");
            dialog.elMaxField->ChangeValue("45");
            wxCommandEvent browse(wxEVT_BUTTON, c.browse);
            dialog.GetEventHandler()->ProcessEvent(browse);
            ProcessQueuedEvents();
            leftShown = dialog.azMinField->GetValue();
            upperShown = dialog.elMaxField->GetValue();
            fileShown = c.file(dialog)->GetValue();
            {
                LogCapture log;
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog.GetEventHandler()->ProcessEvent(ok);
                ProcessQueuedEvents();
                said = log.entries;
            }
            stayed = dialog.IsModal();
            PressButton(dialog, wxID_CANCEL);
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(leftShown, "");
        EXPECT_EQ(upperShown, "45");
        EXPECT_EQ(fileShown, chosen);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, "Az Left Limit: \"\" is not a number.");
    }
    SetFileDialogAnswer(nullptr);
}

// A background picture is read whichever spelling of its type the name ends in: the file dialog
// offers *.jpeg, and a .jpeg was once refused as "Unsupported image file". What is shown is the
// picture, not the sky that stands in for a refused one.
TEST_F(OptionsTest, BackgroundPicturesAreReadUnderEverySpellingOfTheirType)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    wxImage green(8, 8);
    green.SetRGB(wxRect(0, 0, 8, 8), 0, 200, 0);
    const std::pair<const char*, wxBitmapType> pictures[] = {
        {"view.jpeg", wxBITMAP_TYPE_JPEG}, {"VIEW.JPEG", wxBITMAP_TYPE_JPEG}, {"view.tiff", wxBITMAP_TYPE_TIFF},
        {"view.jpg", wxBITMAP_TYPE_JPEG},  {"view.tif", wxBITMAP_TYPE_TIFF},
    };
    // One row a call, so that a failed assertion ends its own row only and every row reports.
    const auto checkRow = [&](const char* name, wxBitmapType type) {
        SCOPED_TRACE(name);
        const wxString path = home.File(name);
        ASSERT_TRUE(green.SaveFile(path, type));
        log.entries.clear();
        RunOptions(arc, [&](OptionsDlg& options) {
            Click(options.typeRadios[2], wxEVT_RADIOBUTTON);
            options.backFilename = path;
            options.backFileField->ChangeValue(path);
            return wxID_OK;
        });
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        EXPECT_EQ(arc->backType, 2);
        EXPECT_EQ(arc->backFilename, path);
        ASSERT_NE(arc->backBitmap, nullptr);
        const wxImage shown = arc->backBitmap->ConvertToImage();
        EXPECT_NEAR(shown.GetGreen(4, 4), 200, 8);
        EXPECT_LT(shown.GetRed(4, 4), 12);
    };
    for (const auto& [name, type] : pictures)
        checkRow(name, type);
}

// The picture dialog's filters offer every spelling the reader takes, in small and capital
// letters: GTK matches a filter's patterns case by case, so "bg2.JPEG" was hidden.
TEST_F(OptionsTest, BackgroundBrowseOffersEveryPictureSpellingInEitherCase)
{
    MakeFrame(false);
    OptionsDlg dialog(frame, wxID_ANY, "GEOArc View Options");
    // Name, and whether the filter of all pictures and the filter of its own type show it.
    const struct Row
    {
        const char* name;
        const char* ownFilter;
    } rows[] = {
        {"bg2.JPEG", "JPG - JPEG Format"},       {"bg2.jpeg", "JPG - JPEG Format"},
        {"IMG_0001.JPG", "JPG - JPEG Format"},   {"view.tiff", "TIF - Tagged Image File Format"},
        {"VIEW.TIFF", "TIF - Tagged Image File Format"}, {"view.TIF", "TIF - Tagged Image File Format"},
        {"view.PNG", "PNG - Portable Network Graphics"}, {"view.BMP", "BMP - Windows Bitmap"},
        {"view.TGA", "TGA - Truevision Targa"},  {"notes.txt", nullptr},
    };
    bool answered = false;
    AnswerFileDialog answer([&](wxFileDialog& files) {
        answered = true;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(files.GetHandle());
        const auto shows = [](GtkFileFilter* filter, const char* name) {
            GtkFileFilterInfo info{};
            info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
            info.display_name = name;
            return gtk_file_filter_filter(filter, &info) != FALSE;
        };
        GtkFileFilter* all = gtk_file_chooser_get_filter(chooser);
        ASSERT_NE(all, nullptr);
        EXPECT_STREQ(gtk_file_filter_get_name(all), "All Image Files");
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(shows(all, row.name), row.ownFilter != nullptr);
            for (GSList* f = filters; f; f = f->next)
            {
                auto* filter = static_cast<GtkFileFilter*>(f->data);
                const wxString filterName = gtk_file_filter_get_name(filter);
                if (filter != all)
                {
                    EXPECT_EQ(shows(filter, row.name), row.ownFilter && filterName == row.ownFilter) << filterName;
                }
            }
        }
        g_slist_free(filters);
    });
    Click(dialog.typeRadios[2], wxEVT_RADIOBUTTON);
    Click(dialog.backBrowse, wxEVT_BUTTON);
    EXPECT_TRUE(answered);
}
