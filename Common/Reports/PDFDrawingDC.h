#pragma once
// The drawing context the PDF document is laid out and drawn through: a wxGCDC on the cairo PDF
// surface that keeps the text extents it measured and shows words and table borders in batches.

#include <wx/dc.h>

class wxGraphicsContext;

class PDFDrawingDC : public wxDC
{
public:
    explicit PDFDrawingDC(wxGraphicsContext* gc);
    // Shows the words and lines waiting, before drawing on the cairo context directly.
    void ShowWaiting();
};
