#pragma once

#include <vector>

#include "_Physics/phy_Vector2D.h"

class ControlPoint;

// A collision segment between two control points (not owned). Its normal is
// n = perpendicular(b - a) / |b - a|; the side n points to is its front, and
// responses always leave a hitting point on the front.
class Line final {
  public:
    // owner: -1 level geometry, -2 the hero's arm edges, >= 0 a body's index.
    static constexpr int kOwnerStatic = -1;
    static constexpr int kOwnerArm = -2;
    // kind: 1 level geometry, 2 creature outline, 0 anything else.
    static constexpr int kKindLevel = 1;
    static constexpr int kKindOutline = 2;

    Line() = default;
    Line(ControlPoint* a, ControlPoint* b) : a_(a), b_(b) {}

    // Time of P's crossing of the moving segment as a fraction of what remains of
    // the step, in [0, 1], or -1 for none.
    float timeOfImpact(const ControlPoint& p) const;
    // The box covered by both ends now and at the end of the step.
    struct SweptBox {
        float minX, maxX, minY, maxY;
        bool overlaps(const SweptBox& other) const;
    };
    SweptBox sweptBox() const;

    // Sweeps the ends of each line against the other; records the earliest hit on
    // the line that was hit and returns that line, or null. In the first impact
    // iteration of a step, the tested ends are registered as contacts of a static line.
    Line* pairTest(Line& other, bool first);
    // The same for a pair whose swept boxes are already known to overlap.
    Line* pairTestOverlapping(Line& other, bool first);
    // Moves the recorded pair to the accumulated step time t and separates them.
    void respond(float t);
    // Pushes registered points still lying behind a static line back out.
    void resolveContacts();
    void clearImpact() { impactTime_ = -1.0f; }
    // Weight of end a for p's projection: 1 at a, 0 at b.
    float param(const ControlPoint& p) const;
    // Holds p on the line at weight u and carries it along with the line.
    void gripPoint(ControlPoint& p, float u) const;
    float distanceSquared(const ControlPoint& p) const;
    // Both ends at the same place: no direction, no normal.
    bool isDegenerate() const;

    ControlPoint* getA() const { return a_; }
    ControlPoint* getB() const { return b_; }
    void setEnds(ControlPoint* a, ControlPoint* b) {
        a_ = a;
        b_ = b;
    }
    int getOwner() const { return owner_; }
    void setOwner(int owner) { owner_ = owner; }
    int getKind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    int getOtherOwner() const { return otherOwner_; }
    int getOtherKind() const { return otherKind_; }
    ControlPoint* getHitPoint() const { return hitPoint_; }
    float getImpactTime() const { return impactTime_; }
    const std::vector<ControlPoint*>& getContacts() const { return contacts_; }
    void addContact(ControlPoint* p) { contacts_.push_back(p); }
    void clearContacts() { contacts_.clear(); }
    // Forgets every registration of these points.
    void dropContacts(const std::vector<ControlPoint*>& points);

  private:
    void record(float time, ControlPoint* hit, const Line& other);
    void registerContacts(Line& other);
    void respondVelocities(ControlPoint& p, const Vector2D& along, float u);
    void removeDuplicateContacts();
    bool correctContact(ControlPoint& c);

    ControlPoint* a_ = nullptr;
    ControlPoint* b_ = nullptr;
    ControlPoint* hitPoint_ = nullptr;
    float impactTime_ = -1.0f;
    int owner_ = 0;
    int otherOwner_ = 0;
    int otherKind_ = 0;
    int kind_ = 0;
    std::vector<ControlPoint*> contacts_;
};
