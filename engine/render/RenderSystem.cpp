/*
 * Runs the frame in a fixed order: make sure of a device, sort cameras, refresh and sort renderer
 * entries, compare visibility, draw, then tell components what changed. Renderers register
 * themselves, and each one's slot_ mirrors its index in entries_, which lets it leave without a
 * search. Entries hold values taken from their renderer at the start of the frame, and sorting,
 * culling and visibility all read those copies. Installing a device raises a generation number,
 * which is how users of device textures learn that their ids are void.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/InsertionSort.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/GameObject.h"

namespace engine {

RenderSystem::RenderSystem() : world_(World::Current()), display_(Display::Current()) {
  world_.AddSystem(*this, FramePhase::Render);
  display_.AddEventSink(*this);
  EnsureDevice();
}

RenderSystem::~RenderSystem() {
  world_.RemoveSystem(*this);
  display_.RemoveEventSink(*this);
  if (device_ != nullptr && white_ != 0) device_->DestroyTexture(white_);
}

void RenderSystem::UseDevice(std::unique_ptr<RenderDevice> device) {
  Install(std::move(device), false);
  // From here on EnsureDevice returns at once, and OnWindowClosing does too, because this device
  // was not installed as a window one.
  deviceInstalled_ = true;
}

void RenderSystem::Install(std::unique_ptr<RenderDevice> device, bool onWindow) {
  // The old device's textures die with it; holders notice the generation and make theirs again.
  device_ = std::move(device);
  deviceOnWindow_ = onWindow;
  white_ = 0;
  ++deviceGeneration_;
  textures_.ForgetDevice();
  display_.SetPresentWaitsForVsync(device_->presentsWithVsync());
}

void RenderSystem::EnsureDevice() {
  if (deviceInstalled_) return;
  // A window that appears after the system started (opened late) still gets the SDL backend.
  SDL_Window* window = display_.window();
  if (window != nullptr && !deviceOnWindow_ && !windowFailed_) {
    if (auto sdl = SdlRenderDevice::Create(window)) {
      Install(std::move(sdl), true);
      return;
    }
    // A failed attempt is remembered, so later frames neither retry the window nor repeat the
    // warning.
    windowFailed_ = true;
    Log::Warning("Falling back to the null renderer: nothing will be shown.");
  }
  if (device_ == nullptr) Install(std::make_unique<NullRenderDevice>(), false);
}

void RenderSystem::OnWindowClosing() {
  if (!deviceOnWindow_) return;
  Install(std::make_unique<NullRenderDevice>(), false);
}

TextureId RenderSystem::White() {
  if (white_ == 0) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = device_->CreateTexture(1, 1, pixel);
  }
  return white_;
}

Camera* RenderSystem::mainCamera() const {
  // With several tagged cameras the first in the list wins, which after SortCameras is the one of
  // lowest depth.
  for (Camera* camera : cameras_) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void RenderSystem::AddPass(RenderPass& pass) {
  if (std::find(passes_.begin(), passes_.end(), &pass) == passes_.end()) passes_.push_back(&pass);
}

void RenderSystem::RemovePass(RenderPass& pass) { std::erase(passes_, &pass); }

void RenderSystem::RequestScreenshot(std::filesystem::path path) {
  screenshotPath_ = std::move(path);
  screenshotSaved_ = false;
}

void RenderSystem::Register(Renderer& renderer) {
  // A slot of zero or more means already registered, so a second call adds no duplicate entry.
  if (renderer.slot_ >= 0) return;
  renderer.slot_ = static_cast<std::int32_t>(entries_.size());
  entries_.push_back({&renderer, 0, 0, 0, kNoTexture, nextSequence_++, 1, {}});
}

void RenderSystem::Unregister(Renderer& renderer) {
  if (renderer.slot_ < 0) return;
  // The entry is only blanked, since erasing it would shift the others and make their slots wrong.
  // PrepareAndSort removes it in the next frame.
  entries_[static_cast<std::size_t>(renderer.slot_)].renderer = nullptr;
  renderer.slot_ = -1;
  ++deadEntries_;
}

void RenderSystem::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::SortCameras() {
  // Depth may change at run time; equal depths keep the order they came live in.
  InsertionSort(cameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

bool RenderSystem::DrawsBefore(const Entry& a, const Entry& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.order != b.order) return a.order < b.order;
  // Larger z goes first: with equal rank and order, z 5 is drawn before z 2 and ends up
  // underneath.
  if (a.z != b.z) return a.z > b.z;
  if (a.texture != b.texture) return a.texture < b.texture;  // fewer texture switches
  return a.sequence < b.sequence;
}

void RenderSystem::PrepareAndSort() {
  if (deadEntries_ > 0) {
    // Removal and sorting leave slots out of date until the loop at the end renumbers them, so
    // PrepareFrame must not register or unregister renderers.
    std::erase_if(entries_, [](const Entry& e) { return e.renderer == nullptr; });
    deadEntries_ = 0;
  }
  for (Entry& e : entries_) {
    Renderer& r = *e.renderer;
    e.rank = r.sortingLayerRank();
    e.order = r.sortingOrder_;
    e.z = r.transform().position().z;
    e.texture = r.sortingTexture();
    // The mask keeps the shift below 32, from where it would be undefined; layer 33 shares bit 1
    // with layer 1.
    e.layerBit = 1u << (static_cast<unsigned>(r.gameObject().layer()) & 31u);
    e.bounds = r.PrepareFrame();
  }
  // The order of the last frame is almost always still right, so this is one pass.
  InsertionSort(entries_, DrawsBefore);
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].renderer->slot_ = static_cast<std::int32_t>(i);
}

void RenderSystem::UpdateVisibility() {
  const Camera* main = mainCamera();
  const Bounds2 seen = main != nullptr ? main->View().WorldRect() : Bounds2{};
  // Without a main camera the mask is 0, so every renderer that was visible is reported as no
  // longer seen.
  const std::uint32_t mask = main != nullptr ? main->cullingMask : 0;
  for (const Entry& e : entries_) {
    const bool visible = (mask & e.layerBit) != 0 && e.bounds.Intersects(seen);
    if (visible == e.renderer->visible_) continue;
    e.renderer->visible_ = visible;
    visibilityChanges_.emplace_back(Ref<Renderer>(e.renderer), visible);
  }
}

void RenderSystem::DrawCameras() {
  const Display& display = display_;
  // The cameras are already sorted, so the front one has the lowest depth and its colour fills the
  // screen.
  const Color clear = cameras_.empty() ? Color::Black() : cameras_.front()->backgroundColor;
  device_->ResetCounters();
  device_->BeginFrame(display.width(), display.height(), clear);
  const TextureId white = White();
  std::uint32_t drawn = 0;
  for (const Camera* camera : cameras_) {
    const CameraView view = camera->View();
    const RenderContext context{*device_, textures_, view, white};
    const Bounds2 rect = view.WorldRect();
    for (const Entry& e : entries_) {
      if ((camera->cullingMask & e.layerBit) == 0 || !e.bounds.Intersects(rect)) continue;
      e.renderer->Draw(context);
      ++drawn;
    }
    for (RenderPass* pass : passes_) pass->Draw(context, camera);
  }
  // Screen overlays: one unit per pixel, origin at the screen's centre.
  const CameraView pixels = CameraView::Make({0, 0, -10}, static_cast<float>(display.height()) * 0.5f,
                                             display.width(), display.height());
  const RenderContext overlay{*device_, textures_, pixels, white};
  for (RenderPass* pass : passes_) pass->Draw(overlay, nullptr);
  stats_.drawn = drawn;
}

void RenderSystem::SaveScreenshot() {
  // Taking the path out first clears the request, so a failed save is not tried again each frame.
  const std::filesystem::path path = std::exchange(screenshotPath_, {});
  int width = 0;
  int height = 0;
  if (!device_->ReadPixels(pixels_, width, height)) {
    Log::Warning("No screenshot: the " + std::string(device_->name()) + " renderer keeps no pixels.");
    return;
  }
  // The surface borrows pixels_ without copying it, so the buffer must stay untouched until the
  // surface is freed. A row takes four bytes per pixel: 640 pixels make a pitch of 2560.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  screenshotSaved_ = surface != nullptr && IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!screenshotSaved_) Log::Error("Cannot save the screenshot '" + path.string() + "': " + IMG_GetError());
  if (surface != nullptr) SDL_FreeSurface(surface);
}

void RenderSystem::DispatchVisibility() {
  for (std::size_t i = 0; i < visibilityChanges_.size(); ++i) {
    Renderer* renderer = visibilityChanges_[i].first.Get();
    // An earlier handler in this loop may have destroyed or disabled this renderer.
    if (renderer == nullptr || !renderer->isActiveAndEnabled()) continue;
    const bool visible = visibilityChanges_[i].second;
    GameObject& object = renderer->gameObject();
    // By index: a handler may add components; each call re-checks that the renderer survived.
    for (std::size_t c = 0; c < object.components().size(); ++c) {
      Component& component = *object.components()[c];
      if (visible) {
        component.OnBecameVisible();
      } else {
        component.OnBecameInvisible();
      }
      // If the handler destroyed the renderer, its object may be gone too, so the loop stops
      // before reading object again.
      if (!visibilityChanges_[i].first) break;
    }
  }
  visibilityChanges_.clear();
}

void RenderSystem::RenderFrame() {
  EnsureDevice();
  SortCameras();
  PrepareAndSort();
  UpdateVisibility();
  DrawCameras();
  if (!screenshotPath_.empty()) SaveScreenshot();
  device_->EndFrame();
  stats_.drawCalls = device_->drawCalls();
  stats_.textureSwitches = device_->textureSwitches();
  stats_.renderers = static_cast<std::uint32_t>(entries_.size());
  // Handlers run last, when nothing iterates entries_ any more, so they may disable or destroy
  // renderers.
  DispatchVisibility();
}

void RenderSystem::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Render) RenderFrame();
}

}  // namespace engine
