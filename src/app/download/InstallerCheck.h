// The check of a fetched lesson installer before anything runs it. Beside the installer, as its
// name + ".sig", the lesson publisher puts a signed statement of five lines, each ended by LF:
//   orvalis-lesson-installer 1
//   path <the lesson path on the server, below Tuvora/>
//   version <the lesson's version, a decimal number from 1>
//   sha256 <the installer's SHA-256 digest, 64 lower-case hex digits>
//   signature <base64 of the Ed25519 signature of the four lines above, their line ends included>
// The signature is checked with the publisher's public key (32 bytes, base64; the setting
// LESSON_PUBLISHER_KEY; without a key nothing is trusted), then the statement must name the
// requested lesson path, a version not below the installed one (and the requested one when the
// request names one) and the digest of the very bytes that are going to run.
#pragma once

#include <string>

enum class InstallerTrust {
  Trusted,
  NoKey,
  BadKey,
  NoSignature,
  BadSignature,
  Unreadable,
  WrongLesson,
  OlderVersion,
  WrongVersion,
  WrongDigest
};

struct InstallerRequest {
  std::string lessonPath;
  int version = 0;           // the version asked for; 0: any
  int installedVersion = 0;  // the version installed; 0: none
};

struct InstallerStatement {
  std::string lessonPath;
  int version = 0;
  std::string sha256;  // lower-case hex
};

constexpr size_t kMaxStatementBytes = 4096;

// The statement's signed text for these values (what the publisher signs).
std::string InstallerStatementText(const InstallerStatement& statement);
// Parses the signature file's text and verifies its signature with the key: Trusted with the
// statement filled in, else why not.
InstallerTrust VerifyInstallerStatement(const std::string& signatureText, const std::string& publisherKeyBase64,
                                        InstallerStatement* statement);
// The whole check of the installer open at fd (read from its start, whatever its offset).
InstallerTrust CheckInstaller(int fd, const std::string& signatureText, const std::string& publisherKeyBase64,
                              const InstallerRequest& request);
// The SHA-256 digest of what fd holds, as lower-case hex; empty when it cannot be read.
std::string Sha256OfDescriptor(int fd);

// Base64 (with or without line breaks and padding) to bytes; false on any other character.
bool DecodeBase64(const std::string& text, std::string* bytes);
