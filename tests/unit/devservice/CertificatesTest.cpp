#include "Certificates.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DevServiceCertificates, TheServersCertificateIsSignedByItsAuthorityForThisMachine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    const std::optional<TlsFiles> files = ensureTlsFiles(folder.path(), &error);
    ASSERT_TRUE(files) << error.toStdString();

    const QList<QSslCertificate> authority = QSslCertificate::fromPath(files->authority);
    const QList<QSslCertificate> server = QSslCertificate::fromPath(files->certificate);
    ASSERT_EQ(authority.size(), 1);
    ASSERT_EQ(server.size(), 1);
    // The handshake itself is shown by the client's https tests.
    EXPECT_TRUE(authority[0].isSelfSigned());
    EXPECT_EQ(server[0].issuerDisplayName(), authority[0].subjectDisplayName());
    const auto names = server[0].subjectAlternativeNames();
    EXPECT_TRUE(names.values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("localhost"));
    EXPECT_GT(server[0].expiryDate(), QDateTime::currentDateTimeUtc().addYears(1));

    QFile key(files->key);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QSslKey(&key, QSsl::Ec).isNull());
    EXPECT_EQ(QFile::permissions(files->key) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(DevServiceCertificates, KeptAcrossRunsSoThatTrustInTheAuthorityLasts) {
    QTemporaryDir folder;
    QString error;
    const std::optional<TlsFiles> first = ensureTlsFiles(folder.path(), &error);
    ASSERT_TRUE(first) << error.toStdString();
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(first->authority);
    const std::optional<TlsFiles> second = ensureTlsFiles(folder.path(), &error);
    ASSERT_TRUE(second) << error.toStdString();
    EXPECT_EQ(QSslCertificate::fromPath(second->authority), authority);
}

} // namespace
