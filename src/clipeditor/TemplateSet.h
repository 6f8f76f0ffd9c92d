#pragma once
// The template state of the whole run: the fill templates chosen, the strip
// the step fill lays (ActiveTemplate) and where the fill stands in it
// (TemplatePhase). It lives in the session, outside any window, so the
// strip and its phase carry from one opening of the clip editor to the
// next; each opening resets the list, the repeat count and the two flags.
//
// LoadedTemplate is the record every template file is written from and
// read into; nothing depends on what it holds between commands.
#include <cstdint>

#include "clipeditor/TemplateRecord.h"
#include "foundation/DynArray.h"
#include "foundation/Session.h"

struct TemplateSet {
    DynArray<TemplateRecord> TemplateList;  // entries 1..n, only their Cells filled
    TemplateRecord ActiveTemplate;          // Cells 1..CellCount in strip order
    int32_t RepeatCount = 1;                // times the list is laid end to end; 0 counts as 1
    bool ListInUse = false;                 // a saved template is appended (True) or replaces the list
    int32_t ShrinkFactor = 1;               // cells averaged into one; 0 counts as 1
    bool TemplateActive = false;            // an active strip exists
    float TemplatePhase = 0;                // the step fill's position in the strip
    int32_t Spare1 = 0;
    int32_t Spare2 = 0;
    bool TemplateFill = false;              // the step fill lays the strip

    TemplateSet() { TemplateList.ReDim(0, 0); }
};

namespace detail {
struct LoadedTemplateStore {
    TemplateRecord record;
};
}  // namespace detail

inline TemplateSet& TemplateState()
{
    return Session::Current().Get<TemplateSet>();
}

inline TemplateRecord& LoadedTemplate()
{
    return Session::Current().Get<detail::LoadedTemplateStore>().record;
}
