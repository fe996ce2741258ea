#pragma once

// The form and reply keys of the account server.
struct NetCmdKeys {
  // Reply: the user record, as JSON text.
  static constexpr const char* UserInfo = "user";
  static constexpr const char* UserAccount = "userName";
  static constexpr const char* UserPassword = "pwd";
  // The password repeated at registration.
  static constexpr const char* ConfirmPassword = "confirmPwd";
  static constexpr const char* Channel = "channel";
  // The platform-SDK account id.
  static constexpr const char* Account = "account";
  static constexpr const char* Token = "token";
  static constexpr const char* UserId = "userId";
  // The ID-card number and the real name of the real-name check.
  static constexpr const char* IdentityID = "idNo";
  static constexpr const char* RealName = "name";
  // Reply: the result code, "0" being success.
  static constexpr const char* ResRet = "ret";
  static constexpr const char* Notices = "notices";
  static constexpr const char* Content = "content";
  static constexpr const char* CreateTime = "createTime";
  // Sent with each notice, never read.
  static constexpr const char* EffectTime = "effectTime";
  static constexpr const char* Title = "title";
  static constexpr const char* Id = "id";
};
