#include "game/ui/NotiBoardInGame.h"

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/RxManager.h"

void NotiBoardInGame::Awake() {
  RxManager::ActionNotice.Subscribe([this](const std::string& text) { ShowNoti(text); }).AddTo(*this);
}

void NotiBoardInGame::Start() {
  // A notice posted before the first frame has started its own wait: keep it on screen.
  if (!engine::World::Current().routines().IsRunning(cou)) gameObject().SetActive(false);
}

void NotiBoardInGame::ShowNoti(const std::string& text) {
  gameObject().SetActive(true);
  if (textNoti) textNoti->text = text;
  StopCoroutine(cou);
  cou = StartCoroutine(HideLater());
}

engine::Routine NotiBoardInGame::HideLater() {
  co_await engine::WaitForSecondsRealtime{kShowSeconds};
  cou = {};
  gameObject().SetActive(false);
}
