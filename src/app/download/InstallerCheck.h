// The check of a fetched lesson installer before anything runs it: the lesson publisher signs the
// file's SHA-256 digest with Ed25519, and the signature (64 bytes, base64) lies beside the file as
// its name + ".sig". The publisher's public key (32 bytes, base64) is the setting
// LESSON_PUBLISHER_KEY; without a key nothing is trusted.
#pragma once

#include <string>

enum class InstallerTrust { Trusted, NoKey, BadKey, NoSignature, BadSignature, Unreadable };

InstallerTrust CheckInstaller(const std::string& path, const std::string& signaturePath,
                              const std::string& publisherKeyBase64);

// Base64 (with or without line breaks and padding) to bytes; false on any other character.
bool DecodeBase64(const std::string& text, std::string* bytes);
