/*
 * Gives scene content seven component types to attach to menu objects. The first also carries
 * data, two texture pointers that its Describe makes known by field name. The other six describe
 * no fields, so all they convey is their presence on an object.
 */
#pragma once
// Components that only mark objects of the menu scenes; they have no behaviour of their own.
#include "engine/content/type_info.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace game {

class ButtonChangeTexture : public engine::Behaviour {
 public:
  // Both pointers stay null until something sets them, and the class does not own the textures: it
  // never frees them.
  const engine::Texture* stateOn = nullptr;
  const engine::Texture* stateOff = nullptr;
  static void Describe(engine::TypeBuilder<ButtonChangeTexture>& t) {
    t.Field("stateOn", &ButtonChangeTexture::stateOn).Field("stateOff", &ButtonChangeTexture::stateOff);
  }
};

class HideRate : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HideRate>&) {}
};

class AmiOnorOff : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AmiOnorOff>&) {}
};

class WorldSelectionScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WorldSelectionScript>&) {}
};

class DungeonSelection : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DungeonSelection>&) {}
};

class WinterSelect : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WinterSelect>&) {}
};

class StageSelection : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageSelection>&) {}
};

}  // namespace game
