#include "game/core/map/MapPiece.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace mappiece {

engine::BoxCollider2D& EnsureBox(engine::Component& piece, engine::Ref<engine::BoxCollider2D>& box, engine::Vec2 size,
                                 bool trigger) {
  if (!box) box = piece.gameObject().GetComponent<engine::BoxCollider2D>();
  if (!box) {
    auto& made = piece.gameObject().AddComponent<engine::BoxCollider2D>();
    made.SetSize(size);
    box = &made;
  }
  if (box->isTrigger() != trigger) box->SetTrigger(trigger);
  return *box;
}

bool IsPlayer(const engine::Collider2D& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace mappiece
