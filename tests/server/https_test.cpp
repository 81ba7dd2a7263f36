// tornel-server over HTTPS, with a certificate and key made for the test (a self-signed
// certificate for 127.0.0.1): a client that trusts the certificate uploads and reads its
// rank; one that does not trust it, and a plain-HTTP client, get nothing.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "online/ServerRecords.h"
#include "platform/TempFolder.h"
#include "server/ServerProcess.h"
#include "support/TestCertificate.h"

using namespace server_records;

namespace {

class HttpsTest : public ::testing::Test {
 protected:
  std::string Cert() const { return tls.cert; }

  TempFolder folder;
  TestCertificate tls{folder.path()};
  const bool made = tls.made;
};

TEST_F(HttpsTest, ATrustingClientUploadsAndReadsItsRankOthersGetNothing) {
  ASSERT_TRUE(made) << "openssl could not make the test certificate";
  ServerProcess server({"--database", (folder / "tornel.db").string(), "--tls-cert", Cert(), "--tls-key",
                        tls.key, "--rate", "0", "--log-level", "error"});

  httplib::SSLClient trusting("127.0.0.1", server.port());
  trusting.set_ca_cert_path(Cert().c_str());
  trusting.enable_server_certificate_verification(true);
  const auto upload = trusting.Post(std::string(kScorePath).c_str(), {{"Cookie", SessionCookieHeader(kDefaultScoreSession)}},
                                    ToWire(RequestData{"tls-device", "Not required", "", 77, 0}), "application/json");
  ASSERT_TRUE(upload) << httplib::to_string(upload.error());
  ResponseData stored;
  ASSERT_TRUE(FromWire(upload->body, stored));
  EXPECT_TRUE(stored.success);
  const auto page = trusting.Post(std::string(kLeaderboardPath).c_str(),
                                  {{"Cookie", SessionCookieHeader(kDefaultLeaderboardSession)}},
                                  ToWire(LeaderboardRequest{"1", "tls-device"}), "application/json");
  ASSERT_TRUE(page);
  LeaderboardResponse read;
  ASSERT_TRUE(FromWire(page->body, read));
  EXPECT_EQ(read.data.game_list.device_rank.rank, "1");
  EXPECT_EQ(read.data.game_list.device_rank.score, "77");

  // The system's certificate store does not know the test's certificate.
  httplib::SSLClient wary("127.0.0.1", server.port());
  wary.set_ca_cert_path("/nonexistent");
  wary.enable_server_certificate_verification(true);
  EXPECT_FALSE(wary.Get("/health"));
  // Plain HTTP to the HTTPS port is not answered.
  httplib::Client plain("127.0.0.1", server.port());
  plain.set_read_timeout(2, 0);
  const auto answer = plain.Get("/health");
  EXPECT_TRUE(!answer || answer->status != 200);
}

}  // namespace
