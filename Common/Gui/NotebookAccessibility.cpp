/*
 * Detaches the GTK accessible object from the notebook's widget; a null notebook, or one without a
 * native widget, is left alone.
 */
#include "NotebookAccessibility.h"

#include <gtk/gtk.h>

#include <wx/notebook.h>

void ReleaseTabAccessibility(wxNotebook* book)
{
    if (book && book->GetHandle())
        if (AtkObject* accessible = gtk_widget_get_accessible(book->GetHandle()))
            gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
}
