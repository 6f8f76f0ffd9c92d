#pragma once
// The drawing document without any window: the page settings, the shapes in
// stacking order, the selection, the guides and the ID counter. Everything
// is in page millimetres; the facade (Canvas, Shape, ...) converts units.
//
// IDs: every shape, also a member of a group, has an ID unique in the
// document; an ID is never given twice (the counter only grows, also across
// undo and redo, and is kept in the document file). Top-level shapes are
// found by ID through a hash; members of a group are not items of the page
// until the group is broken up.
//
// Every change goes through the listener: OnDocumentAboutToChange before it
// (the canvas takes its undo snapshot there), OnDocumentChanged after it,
// OnShapeCreated for each shape created, added, duplicated or pasted.
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "canvas/model/DocumentListener.h"
#include "canvas/model/DocumentState.h"
#include "canvas/model/HitGrid.h"
#include "canvas/model/ShapeData.h"
#include "canvas/model/ShapeGeometry.h"

class DrawingDocument {
public:
    // The largest ID a document holds (the group model keeps a table up to
    // the largest ID).
    static constexpr int32_t kMaxId = 1 << 24;

    explicit DrawingDocument(DocumentListener* listener = nullptr) : listener_(listener) {}
    void SetListener(DocumentListener* l) { listener_ = l; }

    // ---- page and guides
    const PageSettings& Page() const { return page_; }
    void SetPage(const PageSettings& p);
    const std::vector<double>& Guides(bool horizontal) const { return horizontal ? hGuides_ : vGuides_; }
    void AddGuide(bool horizontal, double position);
    bool RemoveGuide(bool horizontal, int index);

    // ---- shapes of the page, bottom first
    int Count() const { return static_cast<int>(shapes_.size()); }
    const ShapeData& At(int slot) const { return *shapes_[static_cast<size_t>(slot)]; }
    const std::vector<ShapePtr>& Shapes() const { return shapes_; }
    int SlotOf(int32_t id) const;
    const ShapeData* Find(int32_t id) const;
    // True when a shape of the page or a member of a group has the ID.
    bool IdInUse(int32_t id) const;
    int32_t NextId() const { return nextId_; }
    // Grows by one with every change of the drawing (shapes, page, guides;
    // not the selection): a view compares it to know whether to paint anew.
    uint64_t Revision() const { return revision_; }
    static const ShapeGeometry& Geometry(const ShapeData& s) { return ShapeGeometry::Of(s); }

    // ---- changes
    // Adds a shape on top with a fresh ID (members of a group get fresh IDs
    // too) and reports it created. Returns the ID, 0 when no ID is left.
    int32_t Add(ShapeData proto);
    // Changes one top-level shape; false when there is none with the ID.
    template <class F>
    bool Update(int32_t id, F&& f)
    {
        const int slot = SlotOf(id);
        if (slot < 0)
            return false;
        BeginChange();
        ShapePtr& p = shapes_[static_cast<size_t>(slot)];
        if (ChangeNode(p, f))
            p->cache.reset();
        EndChange();
        return true;
    }
    // The same, f applied to the shape and to every member of a group.
    template <class F>
    bool UpdateDeep(int32_t id, F&& f)
    {
        const int slot = SlotOf(id);
        if (slot < 0)
            return false;
        BeginChange();
        ApplyDeep(shapes_[static_cast<size_t>(slot)], f);
        EndChange();
        return true;
    }

    void Delete(const std::vector<int32_t>& ids);
    void DeleteAll();
    // Copies on top with fresh IDs and the same names and properties; the
    // copies are reported created. Returns their IDs in the order given.
    std::vector<int32_t> Duplicate(const std::vector<int32_t>& ids);
    // Makes one group of the shapes (stacking order kept inside it); the group
    // becomes the top shape and the selection. Returns its ID, 0 for none.
    int32_t Group(const std::vector<int32_t>& ids);
    // Breaks up the groups among the shapes: their members take the group's
    // place with their IDs and become the selection. Returns the members.
    std::vector<int32_t> Ungroup(const std::vector<int32_t>& ids);
    // 0 to the bottom, 1 one down, 2 one up, 3 to the top.
    void Order(const std::vector<int32_t>& ids, int code);
    // Every shape (every member of a group) becomes a freeform of straight
    // segments with the same ID, box, rotation and style; pictures stay.
    void ConvertToCurves(const std::vector<int32_t>& ids);
    void Move(const std::vector<int32_t>& ids, double dx, double dy);
    void RotateAbout(const std::vector<int32_t>& ids, double degrees, double cx, double cy);
    // Maps the shapes through an affine map of the page (box and rotation
    // follow; a shape the map would shear becomes curves).
    void Transform(const std::vector<int32_t>& ids, const QTransform& m);

    // ---- queries
    // Visual bounds (the outline, without the line width).
    QRectF Bounds(int32_t id) const;
    // Union of the turned boxes of the shapes.
    QRectF BoxOf(const std::vector<int32_t>& ids) const;
    // The topmost visible shape that holds the point, 0 for none.
    int32_t ShapeAt(QPointF p, double tolerance = 0.0) const;

    // ---- selection (top-level IDs in selection order)
    const std::vector<int32_t>& Selection() const { return selection_; }
    bool IsSelected(int32_t id) const { return selSet_.count(id) != 0; }
    void Select(const std::vector<int32_t>& ids);
    void AddToSelection(int32_t id);
    void ClearSelection();
    void SelectAll();

    // ---- clipboard
    // Deep copies of the shapes, in stacking order.
    std::vector<ShapePtr> CopyOf(const std::vector<int32_t>& ids) const;
    // Puts the shapes on top where they lay: each keeps its ID unless the
    // page already has a shape with it. They become the selection and are
    // reported created. Returns their IDs.
    std::vector<int32_t> Paste(const std::vector<ShapePtr>& shapes);

    // ---- whole state (undo, document file)
    DocumentState State() const;
    // Replaces everything. For an undo step the ID counter never goes down
    // (it becomes the larger of the two); a loaded document brings its own
    // (exactNextId), which the reader has checked to lie above every ID.
    void Restore(const DocumentState& state, bool exactNextId = false);

    // Maps one shape through an affine map of the page (exposed for tests).
    static void TransformShape(ShapeData& s, const QTransform& m);

private:
    ShapeData& Mutable(int slot);
    static ShapeData& MutableNode(ShapePtr& p);
    // Applies f to one shape (copied first when an undo step shares it).
    // Returns whether its geometry changed; the caller drops the cache then.
    template <class F>
    static bool ChangeNode(ShapePtr& p, F& f)
    {
        const bool shared = p.use_count() > 1;
        const ShapePtr keep = shared ? p : nullptr;
        ShapeData before;
        if (!shared)
            before = *p;
        ShapeData& d = MutableNode(p);
        f(d);
        return !ShapeGeometry::SameGeometry(shared ? *keep : before, d);
    }
    // Applies f to the shape and its members; drops the cached geometry of
    // each one whose geometry changed (a group's when a member's did).
    template <class F>
    static bool ApplyDeep(ShapePtr& p, F& f)
    {
        bool changed = ChangeNode(p, f);
        for (ShapePtr& c : p->children)
            changed = ApplyDeep(c, f) || changed;
        if (changed)
            p->cache.reset();
        return changed;
    }
    void BeginChange();
    void EndChange();
    void SelectionChangedNow();
    void EnsureIndex() const;
    void MarkIndexDirty() { indexDirty_ = true; }
    void AssignFreshIds(ShapeData& s);
    std::vector<int> SlotsOf(const std::vector<int32_t>& ids) const;
    void DropFromSelection(const std::unordered_set<int32_t>& gone);

    DocumentListener* listener_ = nullptr;
    PageSettings page_;
    std::vector<ShapePtr> shapes_;
    std::vector<double> hGuides_;
    std::vector<double> vGuides_;
    std::vector<int32_t> selection_;
    std::unordered_set<int32_t> selSet_;
    int32_t nextId_ = 1;
    uint64_t revision_ = 0;

    mutable std::unordered_map<int32_t, int> index_;      // top-level ID -> slot
    mutable std::unordered_set<int32_t> nestedIds_;      // IDs of group members
    mutable bool indexDirty_ = false;
    mutable HitGrid grid_;  // for ShapeAt; cleared by every change
};
