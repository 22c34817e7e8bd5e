#pragma once
// After a change of the drawing's extent or scale, the document's view scrolls over the
// new drawing and draws it again.
class AMeshDocument;

void FitDocumentView(AMeshDocument& document);
