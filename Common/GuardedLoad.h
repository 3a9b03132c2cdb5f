#pragma once
// The commands that read a user's file run the read through GuardedLoad: a file too big for the
// memory left (std::bad_alloc from any allocation of a reader), or an exception from a library,
// ends that one read with a message, and the program goes on with the data it had.

#include <exception>
#include <new>

#include <wx/string.h>

#include "FileCommon.h"

// load() returns whether it read the file; false too when it threw, after discard() has dropped
// what the load left half-built (which also frees the memory for the message). name is read only
// when something is thrown, so it may be a member that the load itself sets.
template <class Load, class Discard>
bool GuardedLoad(const wxString& name, Load&& load, Discard&& discard)
{
    try
    {
        return load();
    }
    catch (const std::bad_alloc&)
    {
        discard();
        InsufficientMemoryMessage(name);
    }
    catch (const std::exception&)
    {
        discard();
        FileReadErrorMessage(name);
    }
    return false;
}

// For a load into a local that is dropped anyway.
template <class Load>
bool GuardedLoad(const wxString& name, Load&& load)
{
    return GuardedLoad(name, load, [] {});
}
