#pragma once
// What a screen reader's bridge does with a notebook's tabs: ask each page's accessible name now
// and again on every change of it, as long as the page lives.

#include <gtk/gtk.h>

#include <wx/notebook.h>

inline void AskAccessibleName(AtkObject* object, GParamSpec*, gpointer)
{
    atk_object_get_name(object);
}

// True when every page of book has an accessible object, now listened to.
inline bool ListenToTabNames(wxNotebook& book)
{
    AtkObject* accessible = gtk_widget_get_accessible(book.GetHandle());
    const int count = atk_object_get_n_accessible_children(accessible);
    if (count != static_cast<int>(book.GetPageCount()))
        return false;
    for (int i = 0; i < count; ++i)
    {
        AtkObject* page = atk_object_ref_accessible_child(accessible, i);
        AskAccessibleName(page, nullptr, nullptr);
        g_signal_connect(page, "notify", G_CALLBACK(AskAccessibleName), nullptr);
        g_object_unref(page);
    }
    return true;
}
