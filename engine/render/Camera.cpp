/*
 * Ties a camera to the render system, which holds it from OnEnable to OnDisable and picks the main
 * one. View is rebuilt per call from current position and display size.
 */
#include "engine/render/Camera.h"

#include "engine/app/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

CameraView Camera::View() const {
  const Display& display = Display::Current();
  return CameraView::Make(transform().position(), orthographicSize, display.width(), display.height());
}

Camera* Camera::Main() { return RenderSystem::Current().mainCamera(); }

void Camera::OnEnable() { RenderSystem::Current().Register(*this); }
void Camera::OnDisable() { RenderSystem::Current().Unregister(*this); }

}  // namespace engine
