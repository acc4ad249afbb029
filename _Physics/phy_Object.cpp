/*
 * Gives the abstract body interface its virtual destructor's one definition.
 */
#include "_Physics/phy_Object.h"

PhysicsObject::~PhysicsObject() = default;
