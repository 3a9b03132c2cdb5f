#include "EphemList.h"

EphemList::~EphemList() = default;
