#include "ShippedResources.h"

QString shippedResourcePath(const QString& name, const QString& type) {
    return QStringLiteral(":/%1.%2").arg(name, type);
}
