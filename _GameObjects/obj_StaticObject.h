#pragma once
#include "_GameObjects/obj_Object.h"

// The immobile things of a level (tiles, doors, vents): an object at depth 0
// that never moves by itself. The concrete class still names its type.
class StaticObject : public Object {
public:
    StaticObject(float x, float y, float width, float height, float rotation)
        : Object(x, y, width, height, rotation, 0.0f) {}
};
