/*
 * Adds the one-way surface and copies the template's arc into it.
 */
#include "game/level/defs/OneWaySurfaceDef.h"

#include "engine/physics/OneWaySurface2D.h"
#include "engine/scene/GameObject.h"

void OneWaySurfaceDef::Make() { gameObject().AddComponent<engine::OneWaySurface2D>().surfaceArc = surfaceArc; }
