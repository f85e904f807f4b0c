// The physics layer in one include: layers, the world of a scene, bodies, colliders and
// contact callbacks.
#pragma once
#include "platform/physics/collider2d.h"
#include "platform/physics/contact.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
