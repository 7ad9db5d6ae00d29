<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>InitialSetupScreen</name>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="80"/>
        <source>Welcome to the Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="80"/>
        <source>for </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="127"/>
        <source>Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="134"/>
        <source>**Security Key**

A security key can be any string of characters that you can remember. The longer the better, with a mix of characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="142"/>
        <source>Retype Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="148"/>
        <source>**Retype Security Key**

Please retype your security key to ensure it is correct. We ask this to protect against loss of your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="154"/>
        <source>SUBMIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="173"/>
        <source>RESOURCES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="181"/>
        <source>LOGOUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="206"/>
        <source>Creating resources...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="221"/>
        <source>Resources to be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/InitialSetupScreen.qml" line="225"/>
        <source>Within: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <location filename="../trellis/qml/LogoutDialog.qml" line="26"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/LogoutDialog.qml" line="58"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/LogoutDialog.qml" line="65"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/LogoutDialog.qml" line="75"/>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityKeyUI</name>
    <message>
        <location filename="../trellis/qml/SecurityKeyUI.qml" line="106"/>
        <source>Currently logged in as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SecurityKeyUI.qml" line="113"/>
        <source>Not logged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SecurityKeyUI.qml" line="150"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SecurityKeyUI.qml" line="160"/>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidAboutDialog</name>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="32"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="32"/>
        <source>View Licences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="38"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="130"/>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidAboutDialog.qml" line="144"/>
        <source>**Feedback**

Feedback is not yet wired up for this application. A future release will let you share feedback from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidBackupDialog</name>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="49"/>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="67"/>
        <source>Save a complete, encrypted backup of this app&apos;s data folder, or restore one previously created on this or another Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="72"/>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="82"/>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="138"/>
        <source>Export Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="90"/>
        <source>**Export Backup**

Save all files in this app&apos;s data folder to a single, compressed and encrypted backup file on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="94"/>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="104"/>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="147"/>
        <source>Import Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="112"/>
        <source>**Import Backup**

Restore a backup created by this application. The backup is decrypted with its original security key and re-encrypted with this Pod&apos;s current security key, overwriting the data folder&apos;s contents.

The app closes once the restore has finished, and you then open it again manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="128"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="139"/>
        <source>Please verify your current security key. The backup will be encrypted with this key, and you will need it again when restoring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="140"/>
        <source>Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="148"/>
        <source>Original Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="149"/>
        <source>Current Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="162"/>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="171"/>
        <source>Backup files (*.solidbak)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="169"/>
        <source>Select a backup file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="190"/>
        <source>Restart Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="193"/>
        <source>Restoring a backup replaces the contents of this app&apos;s data folder on your Pod.

The app will close and you will need to open it again yourself once the restore is done.

Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="200"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="203"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="230"/>
        <source>Close and Reopen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="233"/>
        <source>The app will close now. Please open it again manually to load the restored data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidBackupDialog.qml" line="242"/>
        <source>Close App</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidCropDialog</name>
    <message>
        <location filename="../trellis/qml/SolidCropDialog.qml" line="32"/>
        <source>Crop Profile Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidCropDialog.qml" line="92"/>
        <source>Pinch or scroll to zoom, drag to reposition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidCropDialog.qml" line="101"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidCropDialog.qml" line="107"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidErrorDialog</name>
    <message>
        <location filename="../trellis/qml/SolidErrorDialog.qml" line="14"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidKeyPrompt</name>
    <message>
        <location filename="../trellis/qml/SolidKeyPrompt.qml" line="32"/>
        <source>Please enter %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidKeyPrompt.qml" line="94"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidKeyPrompt.qml" line="100"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidLogin</name>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="27"/>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="29"/>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="196"/>
        <source>Stay signed in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="203"/>
        <source>Try another WebID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="215"/>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="244"/>
        <source>**Theme**

Switch to Dark Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="245"/>
        <source>**Theme**

Switch to Light Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="246"/>
        <source>**Theme**

Switch to System Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="276"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="287"/>
        <source>Pod Not Initialised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="288"/>
        <source>Your Pod does not appear to be initialised for this app — its encryption keys were not found on the server.

Please log out and log in again to run the setup and re-initialise your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="298"/>
        <source>Cannot access secure storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLogin.qml" line="325"/>
        <source>**Copy**

Copy the command to the clipboard, to paste into a terminal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/web_id_parts.cpp" line="71"/>
        <source>the App</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidLoginRequiredDialog</name>
    <message>
        <location filename="../trellis/qml/SolidLoginRequiredDialog.qml" line="18"/>
        <source>Login Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLoginRequiredDialog.qml" line="20"/>
        <source>Please log in to your Pod first before caching the security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLoginRequiredDialog.qml" line="25"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidLoginRequiredDialog.qml" line="31"/>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidMessageView</name>
    <message>
        <location filename="../trellis/qml/SolidMessageView.qml" line="48"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidPasswordDialog</name>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="43"/>
        <source>Change Pod Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="87"/>
        <source>Please enter your account email address, the current password, the new password, and repeat the new password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="92"/>
        <source>Account Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="93"/>
        <source>Current Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="94"/>
        <source>New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="95"/>
        <source>Repeat New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="101"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPasswordDialog.qml" line="108"/>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidPreferencesDialog</name>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="33"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="69"/>
        <source>Button Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="82"/>
        <source>No configurable buttons available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="86"/>
        <source>Drag to reorder buttons. Use the eye icon to toggle visibility, and the menu icon to move to overflow on narrow screens:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="150"/>
        <source>**Hide button**

Take this button off the AppBar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="151"/>
        <source>**Show button**

Put this button back on the AppBar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="158"/>
        <source>**Show in AppBar**

Show this button on the AppBar itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="159"/>
        <source>**Move to overflow menu**

Keep this button in the menu at the end of the AppBar instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="171"/>
        <source>Menu Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="172"/>
        <source>On narrow screens, choose where the main navigation items appear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="176"/>
        <source>Show menu in bottom bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="183"/>
        <source>When on, page buttons sit along the bottom edge. When off, page buttons sit in the menu drawer. The login and security key remain in the menu drawer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="187"/>
        <source>Window Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="188"/>
        <source>The size of the app window on the desktop, in pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="197"/>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="215"/>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="233"/>
        <source>Remember the size between sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="237"/>
        <source>
            **Remember the size**

            When on, the size you leave the window at is remembered and the
            app opens that way next time. When off, the app opens at the size
            set here however you resize it in between.

            </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="243"/>
        <source>Login Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="246"/>
        <source>The app works without a Solid Pod. You can log in to your Pod at any time from within the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="253"/>
        <source>Show the login page on start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="257"/>
        <source>
            **Show the login page**

            When on, the app opens on its login page, from where you can log
            in to your Solid Pod or carry on without one. When off, the app
            opens straight into its own pages, as though you had chosen to
            continue. You are still logged in automatically if you chose to
            stay signed in.

            </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="268"/>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="274"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidPreferencesDialog.qml" line="280"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidProfileEditor</name>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="34"/>
        <source>Edit Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="51"/>
        <source>Change Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="51"/>
        <source>Upload Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="59"/>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="71"/>
        <source>Enter your display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="77"/>
        <source>Display Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="89"/>
        <source>Profile visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="95"/>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="103"/>
        <source>Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="113"/>
        <source>Stored as plaintext linked data; readable by anyone with the URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="114"/>
        <source>Encrypted on your Pod; only you can read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="123"/>
        <source>Saved on this device. Log in to keep a profile on your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="133"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="140"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileEditor.qml" line="157"/>
        <source>Pictures (*.png *.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidProfileMenuChip</name>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="21"/>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="55"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="57"/>
        <source>**Profile**

Manage your profile including your display name, avatar, and privacy controls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="62"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="64"/>
        <source>**Settings**

Customise which buttons appear in the AppBar, where the menu sits on a narrow screen, and the size of the app window on the desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="71"/>
        <source>Change Pod Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="73"/>
        <source>**Change Pod Password**

Change the password of your Pod account.

**Important:** this password is shared across **all** applications that use this Pod. Changing it here changes it everywhere, so you will need the new password to sign in to every Pod application in future.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="79"/>
        <source>Backup Pod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="81"/>
        <source>**Backup Pod**

Export all of this app&apos;s data in your Pod to a single encrypted, compressed backup file — or restore a backup created here or on another Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="88"/>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="90"/>
        <source>**Logout**

Sign out of your current Pod session on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="97"/>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidProfileMenuChip.qml" line="99"/>
        <source>**Login**

Sign in to your Pod to access your data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidSecurityKeyManager</name>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="68"/>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="188"/>
        <source>Tidings Security Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="90"/>
        <source>Show Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="96"/>
        <source>Change Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="102"/>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="241"/>
        <source>Clear Cached Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="109"/>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="128"/>
        <source>Cache Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="114"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="144"/>
        <source>Enter your security key to cache it locally. The key will be verified against your Pod before caching.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="151"/>
        <source>Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="158"/>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="257"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="164"/>
        <source>Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="175"/>
        <source>Invalid Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="176"/>
        <source>The security key you entered is invalid. Please check and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="192"/>
        <source>The security key is used to encrypt data within your pod. It is also stored in your pod using a one-way hash, meaning that we can not show you the actual key. The hashed key is used to verify the actual key that you supply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="199"/>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="200"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="244"/>
        <source>Are you sure you want to clear the locally cached security key?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="249"/>
        <source>You will need to re-enter your security key to access encrypted data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidSecurityKeyManager.qml" line="263"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SolidServerField</name>
    <message>
        <location filename="../trellis/qml/SolidServerField.qml" line="21"/>
        <source>Solid Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/qml/SolidServerField.qml" line="31"/>
        <source>Solid server URL (or WebID)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis</name>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="174"/>
        <source>This device is not connected to the internet — check your Wi-Fi or cable and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="176"/>
        <source>The internet is reachable but the server name </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="177"/>
        <source> cannot be found — check that the address is correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="179"/>
        <source> is not responding — the server may be down, or blocked by a firewall.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="182"/>
        <source> is reachable, so the connection is fine. The sign-in did not complete — the login window may have been closed, or the server refused the request. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/utils/diagnose_connection.cpp" line="187"/>
        <source>The server may be inaccessible or down.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::InitialSetupModel</name>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="54"/>
        <source>Personal Online Datastore Update Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="54"/>
        <source>Personal Online Datastore Setup Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="60"/>
        <source>The </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="61"/>
        <source> app data stored in your Pod needs to be updated to support new features.Please provide your existing security key to authorise the update. None of your existing files will be lost — the update only adds newly required folders and files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="64"/>
        <source>This is the first time you are using </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="65"/>
        <source> to connect to your Personal Online Datastore (Pod)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="67"/>
        <source> on the Solid server </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="69"/>
        <source>. A security key is required to encrypt and protect your data stored by this app in your Pod. Please remember this security key as it is required to access the data created through </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="76"/>
        <source>**Submit**

Tap here once you have provided your security key. This will record the key and create the Pod folder for </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="83"/>
        <source>**Resources**

Tap here to list all of the </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="84"/>
        <source> resources that will be created to initialise your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="89"/>
        <source>**Logout**

Tap here to logout from your connection to your Pod on the Solid server. Next time you start </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="91"/>
        <source> you will need to log into the server again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="136"/>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="144"/>
        <source>Please enter a key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="145"/>
        <source>Security keys do not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/initial_setup_model.cpp" line="181"/>
        <source>Setup failed: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SecurityKeyFormModel</name>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="60"/>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="87"/>
        <source>Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="62"/>
        <source>Change Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="64"/>
        <source>Create Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="73"/>
        <source>Please enter the security key you previously provided for securing your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="75"/>
        <source>Please enter the current security key, the new security key, and repeat the new security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="77"/>
        <source>Create a new account on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="78"/>
        <source>.
Enter an email address, a password, and the name for your new Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="89"/>
        <source>Current Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="90"/>
        <source>New Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="91"/>
        <source>Repeat New Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="93"/>
        <source>Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="94"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="95"/>
        <source>Repeat Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="96"/>
        <source>Pod Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="107"/>
        <source>Please enter a key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="113"/>
        <source>Please enter the current security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="114"/>
        <source>Please enter the new security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="115"/>
        <source>New security key is identical to current security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="118"/>
        <source>Please repeat the new security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="119"/>
        <source>New security keys do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="129"/>
        <source>Please enter an email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="130"/>
        <source>Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="132"/>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="136"/>
        <source>Please enter a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="133"/>
        <source>Password must be at least 8 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="135"/>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="138"/>
        <source>Please enter a Pod name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="140"/>
        <source>Pod name may only contain letters, digits, hyphens, underscores, tildes, and dots.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="195"/>
        <source>Incorrect Security Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="214"/>
        <source>User must be logged in to change security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="230"/>
        <source>Successfully changed the security key!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="232"/>
        <source>Incorrect current security key!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="234"/>
        <source>Failed to change security key! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="260"/>
        <source>An account with that email already exists on this server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="265"/>
        <source>This Solid server does not support account creation from within an app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="267"/>
        <source>Failed to create the account! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="269"/>
        <source>Account and Pod created successfully!
Pod URL: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_form_model.cpp" line="271"/>
        <source>Account created successfully! You can now log in.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidAuthHandler</name>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="57"/>
        <source>Authentication error: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidBackupDialogModel</name>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="33"/>
        <source>This backup was created by a different application (%1) and cannot be restored here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="56"/>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="56"/>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="86"/>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="88"/>
        <source>You must be logged in to create a backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="107"/>
        <source>Incorrect security key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="109"/>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="124"/>
        <source>Backup failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="122"/>
        <source>Backed up %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="132"/>
        <source>Backup cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="144"/>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="146"/>
        <source>You must be logged in to restore a backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="152"/>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="162"/>
        <source>Import cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="177"/>
        <source>Restore failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="189"/>
        <source>This backup holds %1. Enter the original security key it was created with, and the current security key for this Pod. Restoring overwrites the contents of this app&apos;s data folder, after which the app closes and you open it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="202"/>
        <source>Restored %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/backup_dialog_model.cpp" line="204"/>
        <source> (%1 skipped)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidLoginModel</name>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="64"/>
        <source>This app is installed as a snap, and snap confinement is blocking access to your keyring, where the login credentials are kept.

Allow it once, from a terminal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="67"/>
        <source>Then start </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="68"/>
        <source> again.

This is needed because the snap store does not grant keyring access automatically. Without a login you can still tap CONTINUE and use the app with your data kept on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="72"/>
        <source>Your system keyring is locked, so saved login credentials cannot be read.

On Linux, unlock the GNOME keyring and try again:

  • Install the keyring tools:
      sudo apt install gnome-keyring seahorse

  • Open Seahorse (Passwords and Keys), then
    File → New → Password Keyring, name it &quot;Login&quot;,
    and set a blank password (or your login password).

After that the keyring unlocks automatically when you log in, and the app can store and read your credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="80"/>
        <source>The app could not read or write the system secure storage, so login cannot continue.

Details:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="89"/>
        <source>Command copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="184"/>
        <source>
        **Close**

        Close the login page and use the app without logging in. Your data
        stays on this device. You can log in to your Solid Pod at any time
        from within the app.

        </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="191"/>
        <source>**Stay signed in**

When ticked, your login session will be cached so you can skip the browser login next time. Untick to require a fresh login on every launch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="197"/>
        <source>
**Solid Server**

This text field contains the Solid server you will connect to
where your data is hosted. It is also used as the base of the URI (Uniform
Resource Identifier) that will be used for your WebID. A WebID is a
decentralised identity that allows you to have a globally unique identifier for
your data store.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="338"/>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="505"/>
        <source>Unable to check your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="350"/>
        <source>Your Pod directory structure is not initialised or is incomplete. Please log in to initialise your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="421"/>
        <source>Cannot access secure storage. If your system keyring is locked, please unlock it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="431"/>
        <source>Logging in...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="433"/>
        <source>Please complete the login process in your browser...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="464"/>
        <source>Unable to authenticate with </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="489"/>
        <source>Logged in with your previously saved session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="537"/>
        <source>The Pod needs updating for the </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="537"/>
        <source> app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="538"/>
        <source>The Pod is not initialised for the </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/solid_login_model.cpp" line="538"/>
        <source> app. Setting up your Pod...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidLogoutModel</name>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="90"/>
        <source>Logout </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="90"/>
        <source> from </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="92"/>
        <source>Logout from the remote Solid Server for </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="119"/>
        <source>Logging out failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="120"/>
        <source>Unable to logging out the </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/handlers/solid_auth_handler.cpp" line="120"/>
        <source>, please try again later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidPasswordChangeModel</name>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="62"/>
        <source>Please enter your account email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="63"/>
        <source>Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="65"/>
        <source>Please enter the current password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="66"/>
        <source>Please enter the new password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="67"/>
        <source>New password is identical to current password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="69"/>
        <source>New passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="86"/>
        <source>Successfully changed the account password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="96"/>
        <source>Incorrect email or current password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="100"/>
        <source>This Solid server does not support changing the password from within an app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/password_change_model.cpp" line="103"/>
        <source>Failed to change the account password! %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidPreferencesDialogModel</name>
    <message>
        <location filename="../trellis/src/screens/preferences_dialog_model.cpp" line="174"/>
        <source>A number is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/preferences_dialog_model.cpp" line="176"/>
        <source>At least %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidProfileEditorModel</name>
    <message>
        <location filename="../trellis/src/screens/profile_editor_model.cpp" line="121"/>
        <location filename="../trellis/src/screens/profile_editor_model.cpp" line="142"/>
        <source>The picture could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/profile_editor_model.cpp" line="130"/>
        <source>Image must be smaller than 2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/profile_editor_model.cpp" line="190"/>
        <source>Failed to crop image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/profile_editor_model.cpp" line="228"/>
        <source>Failed to save profile: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidProfileView</name>
    <message>
        <location filename="../trellis/src/services/profile_view.cpp" line="59"/>
        <source>**Profile**

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/profile_view.cpp" line="61"/>
        <source>Signed in as %1. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/profile_view.cpp" line="63"/>
        <source>Tap to manage your profile, the Pod user interface related settings and activities, and the Pod session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/profile_view.cpp" line="78"/>
        <source>Not logged in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidScaffoldModel</name>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.h" line="76"/>
        <source>Not Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="95"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="154"/>
        <source>**Menu**

Open the menu of pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="158"/>
        <source>**Version %1**

The version of the app you are running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="163"/>
        <source>**About %1**

Tap here to view details about this application including version, copyright, and licensing information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="165"/>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/scaffold_model.cpp" line="170"/>
        <source>**Login Status**

You are not logged in to a Solid Pod. Your feeds and the stories you keep are stored on this device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidSecurityKeyManagerModel</name>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="164"/>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="164"/>
        <source>No security key found. Please set a security key first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="181"/>
        <source>Empty Key File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="182"/>
        <source>The security key file exists but appears to be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="185"/>
        <source>Not Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="186"/>
        <source>You must be logged in to view security keys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="188"/>
        <source>Security Key File Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="189"/>
        <source>The security key file could not be found on your Pod. Please contact your administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="193"/>
        <source>Error Reading Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="215"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/screens/security_key_manager_model.cpp" line="215"/>
        <source>Failed to clear cached security key: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidSnackBar</name>
    <message>
        <location filename="../trellis/src/widgets/snack_bar.cpp" line="78"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidStatusBarModel</name>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="76"/>
        <source>**Pod**

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="77"/>
        <source> - this is your selected Solid Server. You can tap here to open the server in your browser.  The Solid Server hosts your Data Vault and manages your personal online datastore (Pod) where your app data is stored securely and often encrypted (depending on your app).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="82"/>
        <source>Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="82"/>
        <source>Not Logged In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="87"/>
        <source>**Login Status**

You are currently logged in to your Pod on your Solid Server and so your data is privately accessible from your Pod.  Tap here to log out from the Solid Server </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="90"/>
        <source>**Login Status**

You are currently **not** logged in.  To read and write your private data from your Pod on your Solid Server you need to be logged in. Tap here to log in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="100"/>
        <source>Security Key Cached Locally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="100"/>
        <source>Security Key Not Cached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="105"/>
        <source>**Security Key Manager**

Tap here to manage your security key settings, view your current security key status, save a new security key, or remove an existing security key. Your security key is essential for encrypting and protecting your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="112"/>
        <source>**Security Key Cached**

Your encryption key is saved locally. Tap to view, change, or forget the key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="114"/>
        <source>**No Security Key**

No encryption key is cached. Tap to set up a key for encrypting data on your Solid Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="120"/>
        <source>**Logged In**

You are authenticated with your Solid Pod. Tap to manage your session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="121"/>
        <source>**Not Logged In**

You are not connected to a Solid Pod. Tap to log in and access your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="127"/>
        <source>**Menu**

Open the menu of pages. The wavy lines show you are logged in to your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/widgets/status_bar_model.cpp" line="128"/>
        <source>**Menu**

Open the menu of pages. The lines turn wavy once you log in to your Pod.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trellis::SolidThemeNotifier</name>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="70"/>
        <source>Switch to Dark Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="70"/>
        <source>Switch to Light Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="77"/>
        <source>**Theme**

Currently **Dark Mode** is active. Dark Mode is best for viewing in low light conditions. Tap to switch back to System Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="80"/>
        <source>**Theme**

Currently **Light Mode** is active. Light Mode is best for viewing in light conditions. Tap to switch back to System Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trellis/src/services/theme_notifier.cpp" line="85"/>
        <source>**Theme**

Currently **System Mode** is active. System Mode follows your device settings. Tap to switch to the opposite theme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
