#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

// One in-game message: the entry of the message tray and of the challenge
// history (a challenge sent or received, with its cash, experience and the
// rematch data). Read once through the null-safe readers. Main thread only.
class KLMessage {
public:
    // Message types and their tray icons.
    static constexpr int kTypeCompetition = 1;
    static constexpr int kTypeTeam = 2;
    static constexpr int kTypeFinances = 3;

    KLMessage() = default;
    explicit KLMessage(const Json& dict);
    static std::shared_ptr<KLMessage> initWithDictionary(const Json& dict) { return std::make_shared<KLMessage>(dict); }

    // Challenge-history kinds 1 to 3 (sent) and 4 to 6 (received).
    bool isSendedChallenge() const { return idMessage_ >= 1 && idMessage_ <= 3; }
    bool isReceivedChallenge() const { return idMessage_ >= 4 && idMessage_ <= 6; }

    bool isReaded() const { return isReaded_; }
    void setIsReaded(bool v) { isReaded_ = v; }
    // "no_borrar" 0 or missing.
    bool canBeDeleted() const { return canBeDeleted_; }
    void setCanBeDeleted(bool v) { canBeDeleted_ = v; }
    // Sent back as "especial" when the message is read or deleted.
    int special() const { return special_; }
    void setSpecial(int v) { special_ = v; }
    int myId() const { return myId_; }
    void setMyId(int v) { myId_ = v; }
    // The challenge-history kind; 0 for a plain message.
    int idMessage() const { return idMessage_; }
    void setIdMessage(int v) { idMessage_ = v; }
    int idSender() const { return idSender_; }
    void setIdSender(int v) { idSender_ = v; }
    const std::optional<std::string>& sender() const { return sender_; }
    void setSender(std::optional<std::string> v) { sender_ = std::move(v); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> v) { title_ = std::move(v); }
    // The body without markup.
    const std::optional<std::string>& description() const { return description_; }
    void setDescription(std::optional<std::string> v) { description_ = std::move(v); }
    const std::optional<std::string>& date() const { return date_; }
    void setDate(std::optional<std::string> v) { date_ = std::move(v); }
    // A web link; in the challenge history "<rival user id>,<team id>".
    const std::optional<std::string>& link() const { return link_; }
    void setLink(std::optional<std::string> v) { link_ = std::move(v); }
    const std::optional<std::string>& imageName() const { return imageName_; }
    void setImageName(std::optional<std::string> v) { imageName_ = std::move(v); }
    // Further values (a single value reads as a list of one); null when none.
    const Json& paramethers() const { return paramethers_; }
    void setParamethers(Json v) { paramethers_ = std::move(v); }
    int type() const { return type_; }
    void setType(int v) { type_ = v; }
    // The Go button: 1 none, 0 opens the link, else a deep-link action.
    int linkType() const { return linkType_; }
    void setLinkType(int v) { linkType_ = v; }

private:
    bool isReaded_ = false;
    bool canBeDeleted_ = false;
    int special_ = 0, myId_ = 0, idMessage_ = 0, idSender_ = 0;
    std::optional<std::string> sender_, title_, description_, date_, link_, imageName_;
    Json paramethers_;
    int type_ = 0, linkType_ = 0;
};
