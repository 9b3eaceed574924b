#pragma once
#include <optional>
#include <string>

#include "data/CardRecord.h"
#include "data/RawFile.h"

namespace qv::draw {

// The display text of a card: RecordNo + State + CardText of the last record whose CardText starts
// with the five-digit card number (for card 12 in play: "12J00012,..."). Splitting it at the commas
// gives the cells as items 1 and up. Empty when the game file does not exist or holds no such card.
// Reads only; a read failure throws qv::IoError.
std::string RechercheVal(const std::string& gameFilePath, const std::string& cardNumber, const FileOpener& opener = {});

// The record RechercheVal reads the display text from (holder included); nothing when the game file
// does not exist or holds no such card. A read failure throws qv::IoError.
std::optional<CardRecord> findCardRecord(const std::string& gameFilePath, const std::string& cardNumber,
                                         const FileOpener& opener = {});

}  // namespace qv::draw
