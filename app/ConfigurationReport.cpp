#include "ConfigurationReport.h"

#include "ReportSender.h"

#include <AppSettings.h>
#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>

#include <QFileInfo>

namespace {

QString line(const QString& key, const AppSettings::Value& setting) {
    QString shown;
    if (setting.value.typeId() == QMetaType::Bool) {
        shown = setting.value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (setting.value.typeId() == QMetaType::QStringList) {
        shown = setting.value.toStringList().join(QStringLiteral(", "));
    } else {
        shown = setting.value.toString();
    }
    return QStringLiteral("%1 = %2 (%3)\n")
        .arg(key, shown.isEmpty() ? QStringLiteral("none") : shown, AppSettings::describe(setting));
}

} // namespace

QString configurationReport() {
    QString report;
    report += line(QStringLiteral("serviceURL"), ServiceConfiguration::serviceURLSetting());
    report +=
        line(QStringLiteral("allowInsecureHttp"), ServiceConfiguration::insecureHttpSetting());
    report +=
        line(QStringLiteral("caCertificates"), ServiceConfiguration::certificateAuthoritySetting());
    report += line(QStringLiteral("reportStaleAfterHours"), ReportSender::staleLimitSetting());
    report += line(QStringLiteral("reportKeepDays"), ReportSender::keepLimitSetting());
    report += QStringLiteral("data folder: %1\n").arg(documentsDirectory());
    for (const AppSettings::File& file : AppSettings::files()) {
        const QString kind = file.source == AppSettings::Source::SystemFile
                                 ? QStringLiteral("system file")
                             : file.oldPlace ? QStringLiteral("user file (old place)")
                                             : QStringLiteral("user file");
        report += QStringLiteral("%1: %2 (%3)\n")
                      .arg(kind, file.path,
                           QFileInfo::exists(file.path) ? QStringLiteral("read")
                                                        : QStringLiteral("not there"));
    }
    return report;
}
