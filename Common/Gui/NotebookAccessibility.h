#pragma once
// GTK's accessibility names a notebook page after the page has left the notebook, so with a
// screen reader listening each tab of a closing window wrote "Gtk-CRITICAL
// gtk_notebook_get_tab_label: assertion 'list != NULL'".

class wxNotebook;

// Call from the destructor of the window that holds book, before its pages go: cuts the
// notebook's accessible object from the widget, and the pages' names then come up empty.
void ReleaseTabAccessibility(wxNotebook* book);
