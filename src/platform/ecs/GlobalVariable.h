// Global variables: global events that also hold a value. Setting the value through
// SetValue publishes it (the change handling every listener relies on) and marks it for
// saving; a variable set to save keeps its text under its key in the preference store.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/ecs/GlobalEvent.h"

namespace ecs {

// The base of records a variable hands out as its "wrapper" for the editor and the
// serializer; it adds nothing.
struct DataWrapper {};

// The saving face of a variable, whatever its value type.
class SavedVariable {
 public:
  virtual ~SavedVariable() = default;

  std::string key;        // where the text lives in the store
  bool autoSave = false;  // saved when changed and loaded at start-up

  // False for variables whose text the framework must never write on its own.
  virtual bool CanBeAutoSaved() const { return true; }
  virtual std::string SaveText() const = 0;
  // Replaces the value with the one the text describes; false (value untouched) with
  // `error` saying why when the text is not of the right form.
  virtual bool LoadText(const std::string& text, std::string* error) = 0;

  bool changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

 protected:
  bool changed_ = false;
};

template <class T>
class GlobalVariable : public GlobalEvent<T>, public SavedVariable {
 public:
  explicit GlobalVariable(std::string name, T initial = T{})
      : GlobalEvent<T>(std::move(name)), value_(std::move(initial)) {
    key = this->name();
  }

  const T& Value() const { return value_; }

  // The framework's value setter.
  void SetValue(T value) {
    value_ = std::move(value);
    changed_ = true;
    this->Publish(value_);
  }

  // The stored text of the held value, and a value read back from such a text.
  virtual std::string Save() const = 0;
  virtual std::optional<T> Load(const std::string& serializedData, std::string* error) const = 0;

  std::string SaveText() const override { return Save(); }
  // Loading restores a value; it is no change to announce or to save again.
  bool LoadText(const std::string& text, std::string* error) override {
    std::optional<T> loaded = Load(text, error);
    if (!loaded) return false;
    value_ = std::move(*loaded);
    return true;
  }

 protected:
  // For operations that change the held value in place, bypassing the setter.
  T& Held() { return value_; }

 private:
  T value_;
};

}  // namespace ecs
