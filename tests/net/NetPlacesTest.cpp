// The pointer file, the list of network games in the settings file, and the
// passwords without a keyring.
#include <gtest/gtest.h>

#include <QSettings>

#include "net/GamePlace.h"
#include "net/NetHome.h"
#include "net/Passwords.h"
#include "net/TurnLayout.h"

namespace tarq::testing {
namespace {

TEST(NetPlacesTest, PointerReadsBackAndNothingElseReadsAsOne) {
    const QByteArray file(5000, 'x');
    const net::TurnPointer pointer = net::PointerFor(file, 12, 3);
    const QByteArray bytes = net::EncodePointer(pointer);
    ASSERT_EQ(net::DecodePointer(bytes), pointer);
    EXPECT_EQ(pointer.fileName(), QStringLiteral("turn-12-player-3.tarq"));
    EXPECT_TRUE(net::MatchesPointer(file, pointer));
    EXPECT_FALSE(net::MatchesPointer(file.left(4999) + 'y', pointer));
    QByteArray otherPlayer = bytes, badHash = bytes;
    otherPlayer.replace("player 3", "player 9");
    badHash.replace("sha256 ", "sha256 Z");
    for (const QByteArray& bad : {bytes.left(bytes.size() - 1), bytes.left(20), QByteArray(), otherPlayer, badHash,
                                  QByteArray("tarq-turn 1\nturn x\n")})
        EXPECT_FALSE(net::DecodePointer(bad)) << bad.toStdString();
}

TEST(NetPlacesTest, GamesListKeepsPlacesButNoPasswords) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("tarq.ini")), QSettings::IniFormat);
    net::NetGameEntry dav;
    dav.place.kind = net::GamePlace::Kind::WebDav;
    dav.place.address = QUrl(QStringLiteral("https://anna:secret@cloud.example/remote.php/dav/files/anna/tarq"));
    dav.place.user = QStringLiteral("anna");
    dav.place.gameId = net::NewGameId();
    dav.place.seat = 2;
    dav.turn = 4, dav.player = 2, dav.since = QDateTime::currentDateTimeUtc().addSecs(-60);
    net::NetGameEntry folder;
    folder.place.folder = dir.path();
    folder.place.gameId = QStringLiteral("game-1");
    net::KeepNetGame(settings, dav);
    net::KeepNetGame(settings, folder);
    dav.turn = 5;
    net::KeepNetGame(settings, dav);  // replaces the entry of the same game
    settings.setValue(QStringLiteral("netgames/3/game"), QStringLiteral("../../etc"));  // a damaged entry
    settings.setValue(QStringLiteral("netgames/size"), 3);
    settings.sync();

    QSettings again(dir.filePath(QStringLiteral("tarq.ini")), QSettings::IniFormat);
    const QList<net::NetGameEntry> games = net::ReadNetGames(again);
    ASSERT_EQ(games.size(), 2);
    EXPECT_EQ(games[0].turn, 5);
    EXPECT_EQ(games[0].place.address.password(), QString());
    EXPECT_EQ(games[0].since.toSecsSinceEpoch(), dav.since.toSecsSinceEpoch());
    EXPECT_EQ(games[1].place, folder.place);
    QFile file(dir.filePath(QStringLiteral("tarq.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret"));
}

// Without a session bus no keyring answers: told once, and the passwords
// are kept for the session.
TEST(NetPlacesTest, PasswordsWithoutAKeyringLastTheSession) {
    NetTestApplication();
    net::Passwords passwords;
    QStringList told;
    QObject::connect(&passwords, &net::Passwords::keyringUnavailable, [&](const QString& m) { told.append(m); });
    passwords.Write(QStringLiteral("https://a anna"), QStringLiteral("pw1"));
    QString read;
    for (const char* key : {"https://a anna", "https://b bob"}) {
        read = QStringLiteral("?");
        passwords.Read(QLatin1String(key), [&](const QString& p) { read = p; });
        ASSERT_TRUE(WaitFor([&] { return read != u"?"; }, 10000));
        EXPECT_EQ(read, QLatin1String(key)[8] == u'a' ? QStringLiteral("pw1") : QString());
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Хранилище паролей"))) << told[0].toStdString();
}

}  // namespace
}  // namespace tarq::testing
