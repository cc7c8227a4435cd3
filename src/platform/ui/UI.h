// The engine's UI widgets, headless and complete; drawing them is the
// renderer's job. Include this for all of them.
//
// Naming: every widget is a component in namespace platform::ui, registered
// for content as "UI::<ClassName>" (UI::RectTransform, UI::Canvas,
// UI::CanvasGroup, UI::Graphic, UI::Image, UI::Text, UI::Selectable,
// UI::Button, UI::Toggle, UI::Slider, UI::Scrollbar, UI::ScrollRect,
// UI::LayoutGroup, UI::LayoutElement, UI::PointerRaycaster,
// UI::PhysicsRaycaster, UI::PointerClickEvents, UI::PointerClickPosition);
// records as "UI::Sprite" and "UI::RectOffset";
// enumerations as "UI::<EnumName>" with their member names.
//
// Values: plain authored settings are public fields (Canvas, LayoutElement,
// the Selectable tints). Values with rules (clamping, events, change
// tracking) are properties, x() / x(value), stored in x_ and registered as a
// field of the same name for content; each writable property is also an
// operation of that name for event wiring, and readable as a property.
// Events are BindableEvent fields: onClick, onValueChanged.
//
// The pointer is dispatched by UISystem (UISystem.h), which also runs the
// layout groups and keeps the transforms of UI elements in step.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/PointerClickEvents.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
