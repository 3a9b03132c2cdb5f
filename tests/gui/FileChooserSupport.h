#pragma once
// Driving GTK's own file chooser from a test: the name typed into it and Save pressed as a user
// does, so that GTK's checks run (its question before an existing file is replaced among them).

#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include "ModalTestSupport.h"

// Presses Save (or Open) in each real file dialog once it is on the screen, as GTK's own button
// does, having typed the next of typed into it when one is left (a full path: the name field of
// a save chooser takes one, an open chooser selects the file), and answers GTK's question before
// an existing file is replaced, or any other message box of GTK's, with Replace, and the program's
// own question after the chooser with Yes, noting each question. Gives up on a chooser after ten
// seconds.
class PressSaveInFileDialog : public wxModalDialogHook
{
public:
    explicit PressSaveInFileDialog(std::vector<wxString> typed = {}) : typed_(std::move(typed))
    {
        TolerateFileChooserTimer();
        Register();
    }
    ~PressSaveInFileDialog() override
    {
        Stop();
        Unregister();
    }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            Asked(box->GetMessage());
            return wxID_YES;
        }
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        // The GTK dialog passes through the hook twice on its way to the screen.
        if (files && GTK_WIDGET(files->GetHandle()) != chooser_)
        {
            Stop();
            chooser_ = GTK_WIDGET(files->GetHandle());
            typing_ = choosers < typed_.size() ? typed_[choosers] : wxString();
            ++choosers;
            ticks_ = pressedAt_ = 0;
            pressed_ = false;
            source_ = g_timeout_add(50, Poll, this);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        // Forgotten once gone: GTK may make the next chooser at the same address.
        if (files && GTK_WIDGET(files->GetHandle()) == chooser_)
        {
            Stop();
            chooser_ = nullptr;
        }
    }

    bool asked = false;
    std::vector<wxString> questions; // the headlines of the questions asked, in order
    size_t choosers = 0; // the file dialogs shown

private:
    void Asked(const wxString& question)
    {
        asked = true;
        questions.push_back(question);
    }
    static gboolean Poll(gpointer data)
    {
        auto* self = static_cast<PressSaveInFileDialog*>(data);
        if (++self->ticks_ > 200)
        {
            gtk_dialog_response(GTK_DIALOG(self->chooser_), GTK_RESPONSE_CANCEL);
            self->source_ = 0;
            return G_SOURCE_REMOVE;
        }
        bool question = false;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            {
                question = true;
                // Asked once, however many ticks it takes to go.
                if (w->data != self->answered_)
                {
                    gchar* text = nullptr;
                    g_object_get(w->data, "text", &text, nullptr);
                    self->Asked(wxString::FromUTF8(text ? text : ""));
                    g_free(text);
                    self->answered_ = w->data;
                }
                gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_ACCEPT);
            }
        g_list_free(windows);
        if (!question)
            self->answered_ = nullptr;
        // On a loaded machine the chooser can still be busy with its folder when it is first
        // mapped and let the press go by: press again after a second with no answer.
        if (!question && gtk_widget_get_mapped(self->chooser_) &&
            (!self->pressed_ || self->ticks_ - self->pressedAt_ >= 20))
        {
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(self->chooser_);
            if (!self->typing_.empty())
            {
                if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
                    gtk_file_chooser_set_current_name(chooser, self->typing_.utf8_str());
                else
                    gtk_file_chooser_set_filename(chooser, self->typing_.fn_str());
            }
            self->pressed_ = true;
            self->pressedAt_ = self->ticks_;
            gtk_dialog_response(GTK_DIALOG(self->chooser_), GTK_RESPONSE_ACCEPT);
        }
        return G_SOURCE_CONTINUE;
    }
    void Stop()
    {
        if (source_)
            g_source_remove(source_);
        source_ = 0;
    }

    std::vector<wxString> typed_;
    wxString typing_;
    GtkWidget* chooser_ = nullptr;
    gpointer answered_ = nullptr; // GTK's question last answered
    guint source_ = 0;
    int ticks_ = 0;
    int pressedAt_ = 0;
    bool pressed_ = false;
};
