#pragma once

class AObject;
class APictLayer;
class APictObject;

// What every command that puts one new object into a picture layer does:
// adds it and makes it the only selection, takes it out again on Undo with
// the earlier selection restored, and owns it while undone.
class APictPlacement {
public:
    explicit APictPlacement(APictLayer* layer) : fLayer(layer) {}
    // Deletes the saved selection, and the object while undone.
    ~APictPlacement();
    APictPlacement(const APictPlacement&) = delete;
    APictPlacement& operator=(const APictPlacement&) = delete;

    // Adds the object, saves the selection and selects the object alone.
    void Place(APictObject* object);
    void Undo();
    void Redo();
    APictObject* GetObject() const { return fObject; }
    bool IsUndone() const { return fUndone; }

private:
    void SelectAlone();

    APictLayer* fLayer;
    APictObject* fObject = nullptr;
    AObject* fSaved = nullptr;
    bool fUndone = false;
};
