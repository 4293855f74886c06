/*
 * Converts a JSON value into the typed FieldValue that a component field expects, with the
 * accepted JSON shape chosen by the field's kind. ReadFieldValue separates single values from
 * lists and hands each value to ReadOne, which leaves numbers to JsonReader and colours to
 * ReadColor. A mismatch leaves through Fail as a ContentError carrying the file and place. Object
 * references stay as paths here, while prefabs and assets are looked up at once through the
 * context.
 */
#include "engine/content/json_fields.h"

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/core/layers.h"

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const FieldContext& ctx, const std::string& place, const std::string& what) {
  throw ContentError(ctx.file, place, what);
}

float Number(const json& v, const FieldContext& ctx, const std::string& place) {
  return JsonReader(ctx.file).Float(v, place);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ReadColor(const json& v, const FieldContext& ctx, const std::string& place) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float parts[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step reads the digit pair at i + 1 and i + 2 into parts[i / 2]. For "#FF8000", i = 2
      // reads '8' and '0', giving 128 / 255, about 0.5, for green; with no fourth pair alpha keeps
      // its initial 1.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) ok = false;
        else parts[i / 2] = (hi * 16 + lo) / 255.0f;
      }
      if (ok) return {parts[0], parts[1], parts[2], parts[3]};
    }
    Fail(ctx, place, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1, found " + JsonReader::Shown(v));
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4)
    Fail(ctx, place, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1, found " + JsonReader::Shown(v));
  Color c;
  c.r = Number(v[0], ctx, place);
  c.g = Number(v[1], ctx, place);
  c.b = Number(v[2], ctx, place);
  c.a = v.size() == 4 ? Number(v[3], ctx, place) : 1.0f;
  return c;
}

FieldValue ReadOne(const json& v, const ValueType& type, const FieldContext& ctx, const std::string& place) {
  switch (type.kind) {
    case FieldKind::Int:
      return {JsonReader(ctx.file).Int(v, place)};
    case FieldKind::Float:
      return {Number(v, ctx, place)};
    case FieldKind::Bool:
      if (!v.is_boolean()) Fail(ctx, place, "expected true or false, found " + JsonReader::Shown(v));
      return {v.get<bool>()};
    case FieldKind::String:
      if (!v.is_string()) Fail(ctx, place, "expected a string, found " + JsonReader::Shown(v));
      return {v.get<std::string>()};
    case FieldKind::Vec2:
      if (v.is_array() && v.size() == 2) return {Vec2{Number(v[0], ctx, place), Number(v[1], ctx, place)}};
      // Fail never returns, so control cannot fall through into the Vec3 case; the same holds for
      // the cases below that end in Fail.
      Fail(ctx, place, "expected [x, y], found " + JsonReader::Shown(v));
    case FieldKind::Vec3:
      // Two numbers are enough: [3, 4] reads as (3, 4, 0).
      if (v.is_array() && (v.size() == 2 || v.size() == 3))
        return {Vec3{Number(v[0], ctx, place), Number(v[1], ctx, place),
                     v.size() == 3 ? Number(v[2], ctx, place) : 0.0f}};
      Fail(ctx, place, "expected [x, y, z], found " + JsonReader::Shown(v));
    case FieldKind::Color:
      return {ReadColor(v, ctx, place)};
    case FieldKind::LayerMask: {
      LayerMask mask;
      // A lone name is wrapped in a list, so "Ground" and ["Ground"] take the same path through
      // the loop.
      json names = v.is_string() ? json::array({v}) : v;
      if (!names.is_array()) Fail(ctx, place, "a layer mask is a list of layer names, found " + JsonReader::Shown(v));
      for (const auto& n : names) {
        if (!n.is_string()) Fail(ctx, place, "a layer mask is a list of layer names, found " + JsonReader::Shown(n));
        int layer = ctx.layers.NameToLayer(n.get<std::string>());
        if (layer < 0) Fail(ctx, place, "unknown layer '" + n.get<std::string>() + "'");
        // Layer 3 sets bit 8. Because the bits are or-ed together, a repeated name changes
        // nothing.
        mask.bits |= 1u << layer;
      }
      return {mask};
    }
    case FieldKind::Object:
    case FieldKind::Component:
      // Null means no reference. An empty string is refused below, so an empty path can only come
      // from null.
      if (v.is_null()) return {ObjectPath{}};
      if (!v.is_string() || v.get<std::string>().empty())
        Fail(ctx, place, "an object reference is a path such as \"Canvas/Hearts\", found " + JsonReader::Shown(v));
      // Only the path and its anchor are stored; whether the object exists, or carries the wanted
      // component, is not checked at this point.
      return {ObjectPath{v.get<std::string>(), ctx.anchor}};
    case FieldKind::Prefab:
      if (v.is_null()) return {PrefabRef{}};
      if (!v.is_string()) Fail(ctx, place, "a template is named by a string, found " + JsonReader::Shown(v));
      // Keeps the address of the prototype that the callback returns, so that prototype must
      // outlive this value.
      return {PrefabRef{&ctx.prefab(v.get<std::string>(), place)}};
    case FieldKind::Asset: {
      if (v.is_null()) return {static_cast<const Asset*>(nullptr)};
      if (!v.is_string()) Fail(ctx, place, "an asset is named by its content path, found " + JsonReader::Shown(v));
      std::string path = v.get<std::string>();
      // A loader's error is thrown again with the place of the field that named the asset, keeping
      // the inner text as the cause.
      try {
        return {type.loadAsset(ctx.assets, path)};
      } catch (const ContentError& inner) {
        Fail(ctx, place, std::string("cannot load '") + path + "': " + inner.what());
      }
    }
  }
  Fail(ctx, place, "unsupported field kind");
}

}  // namespace

FieldValue ReadFieldValue(const json& value, const FieldInfo& field, const FieldContext& ctx,
                          const std::string& place) {
  if (!field.isArray) return ReadOne(value, field.value, ctx, place);
  if (!value.is_array()) Fail(ctx, place, "expected a list, found " + JsonReader::Shown(value));
  FieldValueList list;
  list.reserve(value.size());
  // The index goes into the place, so a fault in the third element of "speeds" is reported at
  // "speeds[2]". The first bad element throws and no partial list is returned.
  for (size_t i = 0; i < value.size(); ++i)
    list.push_back(ReadOne(value[i], field.value, ctx, place + "[" + std::to_string(i) + "]"));
  return {std::move(list)};
}

}  // namespace engine
