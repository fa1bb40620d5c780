// The merged cells' working field.
#pragma once

namespace tabrix {

struct SpanState {
    // Some span was ever set since the storage was built (RowSpan or ColSpan put; reset by
    // ResetGridStorage). While it is false no cell holds a span field, and the structural edits
    // skip their look for blocks that an edit cuts.
    bool SpansMade = false;
};

} // namespace tabrix
