// Builds the scene's conversations from the content: one object per conversation under
// "Conversations", handed to the conversation manager's lists.
#pragma once
#include "data/conversation_content.h"
#include "platform/engine/scene.h"
#include "progression/conversation_manager.h"

namespace hs {

void BuildConversations(Scene& scene, const ConversationContent& content, ConversationManager& manager);

}  // namespace hs
