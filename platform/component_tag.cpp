#include "platform/component_tag.h"

#include <QObject>
#include <QVariant>

namespace platform {

namespace {
constexpr const char* kTagProperty = "Tag";
}

int Tag(const QObject& component) { return component.property(kTagProperty).toInt(); }

void SetTag(QObject& component, int tag) { component.setProperty(kTagProperty, tag); }

}  // namespace platform
