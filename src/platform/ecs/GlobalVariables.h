// The framework's ready-made global variables: a flag, a whole number, a decimal number,
// a text and a scene object. Their stored texts are plain: "true"/"false", the decimal
// number, the float's shortest text, the text itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ecs/GlobalVariable.h"

class GameObject;

namespace ecs {

class GlobalVariableBool final : public GlobalVariable<bool> {
 public:
  using GlobalVariable<bool>::GlobalVariable;
  std::string Save() const override;
  std::optional<bool> Load(const std::string& serializedData, std::string* error) const override;
  std::string ValueToString(const bool& value) const override;
};

class GlobalVariableInt final : public GlobalVariable<std::int32_t> {
 public:
  using GlobalVariable<std::int32_t>::GlobalVariable;
  std::string Save() const override;
  std::optional<std::int32_t> Load(const std::string& serializedData, std::string* error) const override;
  std::string ValueToString(const std::int32_t& value) const override;
};

class GlobalVariableFloat final : public GlobalVariable<float> {
 public:
  using GlobalVariable<float>::GlobalVariable;
  std::string Save() const override;
  std::optional<float> Load(const std::string& serializedData, std::string* error) const override;
  std::string ValueToString(const float& value) const override;
};

class GlobalVariableString final : public GlobalVariable<std::string> {
 public:
  using GlobalVariable<std::string>::GlobalVariable;
  std::string Save() const override { return Value(); }
  std::optional<std::string> Load(const std::string& serializedData, std::string*) const override {
    return serializedData;
  }
  std::string ValueToString(const std::string& value) const override { return value; }
};

// A reference to a scene object (a template, typically). Scene objects have no stored
// form, so the framework never saves it.
class GlobalVariableGameObject final : public GlobalVariable<GameObject*> {
 public:
  explicit GlobalVariableGameObject(std::string name, GameObject* initial = nullptr)
      : GlobalVariable<GameObject*>(std::move(name), initial) {}
  bool CanBeAutoSaved() const override { return false; }
  std::string Save() const override;  // the object's name, for display
  std::optional<GameObject*> Load(const std::string& serializedData, std::string* error) const override;
  std::string ValueToString(GameObject* const& value) const override;
};

}  // namespace ecs
