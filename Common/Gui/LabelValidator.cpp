/*
 * Takes the text as the base text validator does, then puts it on one line in the member.
 */
#include "LabelValidator.h"

#include "FileCommon.h"

LabelValidator::LabelValidator(wxString* value) : wxTextValidator(wxFILTER_NONE, value) {}

bool LabelValidator::TransferFromWindow()
{
    if (!wxTextValidator::TransferFromWindow())
        return false;
    if (m_stringValue)
        *m_stringValue = TextOnOneLine(*m_stringValue);
    return true;
}
