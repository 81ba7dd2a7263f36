#pragma once
// A self-signed certificate for 127.0.0.1 and its key, made by openssl in `folder` for a
// test's HTTPS server: cert.pem and key.pem.

#include <cstdlib>
#include <filesystem>
#include <string>

struct TestCertificate {
  explicit TestCertificate(const std::filesystem::path& folder)
      : cert((folder / "cert.pem").string()), key((folder / "key.pem").string()) {
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    made = std::system(make.c_str()) == 0;
  }
  std::string cert, key;
  bool made = false;
};
